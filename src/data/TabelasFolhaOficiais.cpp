#include "data/TabelasFolhaOficiais.h"

#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"

namespace zuq {

namespace {

struct TabelaOficial {
  const char* tabela;
  int data;                   // day number
  QList<const char*> linhas;  // the values after Data, as the program writes them
};

// Sources: Portaria Interministerial MPS/MF nº 2/2024 and nº 6/2025 (INSS,
// progressive since Constitutional Amendment 103/2019); Lei 14.663/2023 and
// MP 1.206/2024 (withholding tax from 01/2024 and 02/2024); MP 1.294/2025 and
// Lei 15.191/2025 (from 05/2025). Brackets are contiguous: each one starts
// above the previous one's upper bound.
const QList<TabelaOficial>& tabelas() {
  static const QList<TabelaOficial> t = {
      {"tbCadTabINSS",
       45292,  // 01/01/2024
       {"0, 1412.00, 7.5, 908.86", "1412.01, 2666.68, 9, 908.86", "2666.69, 4000.03, 12, 908.86",
        "4000.04, 7786.02, 14, 908.86"}},
      {"tbCadTabINSS",
       45658,  // 01/01/2025
       {"0, 1518.00, 7.5, 951.63", "1518.01, 2793.88, 9, 951.63", "2793.89, 4190.83, 12, 951.63",
        "4190.84, 8157.41, 14, 951.63"}},
      {"tbCadTabIRF",
       45292,  // 01/01/2024
       {"0, 2112.00, 0, 0", "2112.00, 2826.65, 7.5, 158.40", "2826.65, 3751.05, 15, 370.40",
        "3751.05, 4664.68, 22.5, 651.73", "4664.68, 9999999999, 27.5, 884.96"}},
      {"tbCadTabIRF",
       45323,  // 01/02/2024
       {"0, 2259.20, 0, 0", "2259.20, 2826.65, 7.5, 169.44", "2826.65, 3751.05, 15, 381.44",
        "3751.05, 4664.68, 22.5, 662.77", "4664.68, 9999999999, 27.5, 896.00"}},
      {"tbCadTabIRF",
       45778,  // 01/05/2025
       {"0, 2428.80, 0, 0", "2428.80, 2826.65, 7.5, 182.16", "2826.65, 3751.05, 15, 394.16",
        "3751.05, 4664.68, 22.5, 675.49", "4664.68, 9999999999, 27.5, 908.73"}},
  };
  return t;
}

// The dependant's deduction of the withholding tax from 2024 (R$ 189,59).
constexpr int DataDeducaoDependente2024 = 45292;
constexpr double DeducaoDependente2024 = 189.59;

bool temConjunto(BancoDados& banco, const QString& tabela, int data, bool* ok) {
  auto rs = banco.consulta(
      QStringLiteral("SELECT Count(*) AS n FROM ") + tabela + QStringLiteral(" WHERE Data = ?"),
      {data}, false);
  *ok = rs && !rs->Fim();
  return *ok && rs->campo(0).toInt() > 0;
}

}  // namespace

bool insereTabelasFolhaOficiais(BancoDados& banco) {
  TransacaoGuarda transacao(banco, false);
  if (!transacao.ativa()) return false;
  bool ok = true;
  for (const TabelaOficial& t : tabelas()) {
    const QString tabela = QString::fromLatin1(t.tabela);
    if (temConjunto(banco, tabela, t.data, &ok) || !ok) {
      if (!ok) return false;
      continue;
    }
    for (const char* linha : t.linhas) {
      // The program's own fixed values.
      if (!banco
               .executa(QStringLiteral("Insert INTO ") + tabela + QStringLiteral(" VALUES (") +
                            QString::number(t.data) + QStringLiteral(", ") +
                            QString::fromLatin1(linha) + QLatin1Char(')'),
                        {}, false)
               .ok())
        return false;
    }
  }
  // The miscellaneous rates keep the household's own FGTS, dependants and
  // PGBL (from its latest set before 2024); only the deduction per dependant
  // is the law's.
  const QString diversas = QStringLiteral("tbCadTabFolPgto");
  if (!temConjunto(banco, diversas, DataDeducaoDependente2024, &ok)) {
    if (!ok) return false;
    QVariant fgts = 8.0, qtd = 0, pgbl = 0.0;
    auto rs = banco.consulta(
        QStringLiteral("SELECT FGTS, QtdDepend, PGBL FROM tbCadTabFolPgto WHERE Data = "
                       "(SELECT Max(Data) FROM tbCadTabFolPgto WHERE Data < ?)"),
        {DataDeducaoDependente2024}, false);
    if (!rs) return false;
    if (!rs->Fim()) {
      fgts = rs->campo(QStringLiteral("FGTS"));
      qtd = rs->campo(QStringLiteral("QtdDepend"));
      pgbl = rs->campo(QStringLiteral("PGBL"));
    }
    if (!banco
             .executa(QStringLiteral("Insert INTO tbCadTabFolPgto "
                                     "(Data,FGTS,QtdDepend,VlDepenDeduz,PGBL) VALUES (?,?,?,?,?)"),
                      {DataDeducaoDependente2024, fgts, qtd, DeducaoDependente2024, pgbl}, false)
             .ok())
      return false;
  }
  return transacao.confirma();
}

}  // namespace zuq
