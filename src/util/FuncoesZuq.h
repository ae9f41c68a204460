#pragma once
// Shared helpers of the forms that need no window: the due date that fits a
// month, the year-month entries of the month combos and the per-user
// settings store (the user name is zuqUserName, shell/UsuarioSistema.h).
#include <QDate>
#include <QString>
#include <QStringList>

class QSettings;

namespace zuq {

// "dd/mm/yyyy" of the latest valid day not after `dia` in the month ("31" in
// April gives 30/04/yyyy, in February the 28th or 29th); empty when the day is
// below 1 or not a number.
QString DataValidaNoMes(int mes, int ano, const QString& dia);

// Month name for 1..12 ("Janeiro" .. "Dezembro"), empty otherwise.
QString nomeMesAnoMes(int mes);

// The entries of a year-month combo: "2006/Janeiro" up to December of the
// year of `hoje` plus five, and the entry of `hoje` itself ("2025/Março").
QStringList itensAnoMes(const QDate& hoje);
QString textoAnoMes(const QDate& dia);

// Reads (ArqIniGravaLe 1) or writes (anything else) one string value of the
// program's settings. The key path is written the way the program has always
// named it ("SOFTWARE\Perlamont\Divavod Eruroder\<user>\"): the part after the
// program's own key becomes the settings group, so each operating-system user
// has a group of their own. Writing returns "0" on success or a non-zero
// status as text; reading returns the value or an empty text when missing.
QString zuqGravaLeRegEdit(QSettings& config, const QString& sPathKey, const QString& sValueName,
                          const QString& sValue, int ArqIniGravaLe);

// The program's key, and the key of one user below it.
QString chaveProgramaRegEdit();
QString chaveUsuarioRegEdit(const QString& usuario);

}  // namespace zuq
