#pragma once
// The expense registry without its window (frmCadVuvovize "Cadastro de
// Vuvovize", a single-record registry on tbCadVuvovize, with a due day and a
// category; expenses are never deleted, only deactivated).
#include "context/CadastroRegistro.h"

#include <QList>
#include <optional>

namespace zuq {

struct Despesa {
  qint64 codigo = 0;
  QString descricao;
  QString diaVenc;  // as typed: one or two digits
  qint64 codCategoria = 0;
  bool ativa = false;  // DespesaAtiva: offered in the month ledger
  QString categoria;   // the category's description (lists only)
  bool operator==(const Despesa&) const = default;
};

// tbCadVuvovize, CodDespesa, DescDespesa; the finder's title "Vuvovize".
const CadastroRegistro& cadastroVuvovize();

inline const QString MensagemInformeDiaVenc = QStringLiteral("Informe o Dia do Vencimento");
inline const QString MensagemInformeCategoria = QStringLiteral("Informe a Categoria");
// The due-day box takes at most this many digits.
inline constexpr int MaximoDigitosDiaVenc = 2;

// The highest code plus 1; 1 for an empty table.
qint64 RetornaProxCodVuvovize(BancoDados& banco);
// The expense of a typed code; nothing when there is none.
std::optional<Despesa> leVuvovize(BancoDados& banco, const QString& codigo);
// Saves, after the checks in this order: "Informe o Cód do Produto",
// "Informe a Descrição" (and the code), "Informe o Dia do Vencimento" (blank
// due day; a due day holds one or two digits and is not range-checked),
// "Informe a Categoria" (no category). The category must be an active one.
ResultadoCadastro gravaVuvovize(BancoDados& banco, const QString& codigo, const QString& descricao,
                                const QString& diaVenc, std::optional<qint64> codCategoria,
                                bool ativa);

// Every expense by code, with its category's description.
QList<Despesa> listaVuvovize(BancoDados& banco, bool exibeErro = true, bool* ok = nullptr);

}  // namespace zuq
