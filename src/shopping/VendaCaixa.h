#pragma once
// The till against the database: its product list, the sale saved as a
// whole, and the installation's title and web address.
#include "shopping/CalculoCaixa.h"

#include <QList>
#include <QString>

namespace zuq {

class BancoDados;
class ContextoSistema;

// The till's caption and the organisation's web address: settings
// "Caixa/Titulo" (default "Caixa") and "Caixa/Site" (empty: the label is
// hidden).
struct ConfiguracaoCaixa {
  QString titulo;
  QString site;
};
ConfiguracaoCaixa LeConfiguracaoCaixa(const ContextoSistema& ctx);

// The till's lines (PreencherPlanilha): every product, ordered by name, with
// quantity 0.
QList<LinhaCaixa> PreencherPlanilhaCaixa(BancoDados& banco);

// A saved sale.
struct VendaGravada {
  QString codigo;     // the identifier of its lines
  QDateTime momento;  // the one clock reading it was stamped with
  QString recibo;     // the receipt text, kept for "Última Compra"
  int linhas = 0;     // lines stored (products with a quantity)
};

// Gravar: one clock reading gives the identifier, the day and the time of
// every line; the lines with a quantity above 0 are stored in one
// transaction (`Hora` is the time of day on 30/12/1899). False with
// *mensagem for a quantity out of 0..999, nothing written; false with an
// empty *mensagem when the database refused (the gateway has told why) and
// nothing was kept: the sale stays on the till. A sale without quantities
// stores nothing and gives the receipt's header lines.
bool GravarVenda(ContextoSistema& ctx, const QList<LinhaCaixa>& linhas,
                 const QString& textoRecebido, VendaGravada* venda, QString* mensagem = nullptr);

}  // namespace zuq
