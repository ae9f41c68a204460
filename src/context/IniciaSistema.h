#pragma once
#include <QString>
#include <QStringList>

namespace zuq {

class ContextoSistema;
class ServicoMensagens;

// True when the program in this folder was installed into the system (by
// `cmake --install` or the .deb): its desktop entry sits in
// ../share/applications. Such a folder holds neither data nor updates, even
// for a user who could write into it.
bool programaInstaladoNoSistema(const QString& pastaPrograma);
// The data folder of the run: --dados DIR or ZUQ_DADOS when given; otherwise
// "dados" beside the executable when that folder can be written and the
// program is not installed into the system (portable use), else the user's
// application-data folder.
QString resolvePastaDados(const QStringList& argumentos, const QString& pastaPrograma);
// The INI file of the settings when --config FILE or ZUQ_CONFIG names one.
QString resolveArquivoConfig(const QStringList& argumentos);

// The settings of the database password. The password itself is never in
// the settings: "ArquivoSenhaBancoDados" names an owner-only file whose
// first line it is (a relative name is taken from the settings file's
// folder). "SenhaBancoDados", where earlier versions kept the password in
// clear, is moved into such a file beside the settings file at once.
inline constexpr char ChaveArquivoSenhaBanco[] = "ArquivoSenhaBancoDados";
inline constexpr char ChaveSenhaBancoAntiga[] = "SenhaBancoDados";

// The database password: from the file named by the settings, otherwise
// derived from the built-in scrambled constant. Empty, with the reason in
// *erro, when the named file cannot be read, is empty, or is readable by
// others and cannot be made owner-only.
QString senhaBancoDados(const ContextoSistema& ctx, QString* erro = nullptr);

// The start-up that needs no window: a data folder that cannot be created or
// written is reported as such, naming it; refuses a second copy on the same
// data folder ("Já está aberto."), sets the paths and connection values, creates
// or upgrades the database (progress through the context's progress
// service), resets the logged-in user, writes the logon stamp and reads the
// date of the last update check. False when the program must end.
bool IniciaSistema(ContextoSistema& ctx, const QString& pastaDados, bool gravaCarimboLogon = true);

}  // namespace zuq
