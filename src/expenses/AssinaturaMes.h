#pragma once
// Whether a month's stored expense lines changed after the ledger loaded
// them: another window (the installment generator) or another writer may
// have written the month since, and saving the ledger's lines as a whole
// would drop those changes. The ledger keeps a fingerprint of the stored
// lines from its load (and from its own last save) and compares it with the
// stored lines before it saves.
#include <QByteArray>
#include <QString>

namespace zuq {

class BancoDados;
struct MovimentoMes;

inline const QString PerguntaMesAlterado = QStringLiteral(
    "O mês foi alterado em outra janela depois de carregado. Salvar substituirá essas "
    "alterações. Deseja salvar assim mesmo?");

// A fingerprint of the month's stored expense lines: every column of every
// line, the receipt by its name and size (its bytes are not read). Empty
// after a refused query.
QByteArray assinaturaDespesasGravadas(BancoDados& banco, const QString& anoMes,
                                      bool exibeErro = true);

// True when the stored expense lines of the month differ from those it was
// loaded with (or last saved). *ok is false after a refused query.
bool despesasAlteradasDesdeCarga(BancoDados& banco, const MovimentoMes& mes, bool* ok = nullptr,
                                 bool exibeErro = true);

}  // namespace zuq
