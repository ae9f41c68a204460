/*
 * Reads, checks, saves and deletes the payroll rate tables INSS, IRF and Diversas, each stored as
 * rows keyed by an integer date. Every read goes through leConjuntos, which groups rows into one
 * set per date and sorts the sets by date; the public readers supply either an exact-date
 * condition or the in-force subquery. Text typed into the grid passes through the *DasCelulas
 * functions, which parse every cell with leCelulaTabela and either return a message or fill the
 * output set. gravaTabela* turn a set into parameter rows, and gravaConjunto deletes that date's
 * rows and inserts the new ones inside one TransacaoGuarda. celulas*, textoTetoINSS and
 * textoNumeroSimples go the other way, formatting values for the grid.
 */
#include "expenses/CadastroTabelaFolha.h"

#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"
#include "util/DiaSerial.h"

#include <algorithm>

namespace zuq {

namespace {

// A null value gives zero; a text column is parsed with Moeda::deTexto, and unparsable text also
// gives zero; any other type is read as a double.
Moeda moedaDoCampo(const Recordset& rs, int linha, int coluna) {
  const QVariant v = rs.valor(linha, coluna);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda());
  return Moeda::deDouble(v.toDouble());
}

// Reads the rows of a table and groups them by date (ascending), keeping the
// stored order inside a date.
template <typename Conjunto, typename Preenche>
QList<Conjunto> leConjuntos(BancoDados& banco, const QString& tabela, const QString& colunas,
                            const QString& condicao, const QVariantList& valores, bool exibeErro,
                            bool* ok, Preenche preenche) {
  // The caller's condition is appended as written, and its values are bound separately by
  // consulta.
  QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela;
  if (!condicao.isEmpty()) sql += QLatin1Char(' ') + condicao;
  auto rs = banco.consulta(sql, valores, exibeErro);
  if (ok) *ok = rs != nullptr;
  QList<Conjunto> conjuntos;
  if (!rs) return conjuntos;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    // Every column list passed in starts with Data, so column 0 is the date.
    const int data = rs->valor(l, 0).toInt();
    // A linear search over the groups found so far, so rows of one date join the same group even
    // when they are not adjacent in the result.
    auto it = std::find_if(conjuntos.begin(), conjuntos.end(),
                           [&](const Conjunto& c) { return c.data == data; });
    if (it == conjuntos.end()) {
      Conjunto c;
      c.data = data;
      conjuntos.append(c);
      it = conjuntos.end() - 1;
    }
    preenche(*it, *rs, l);
  }
  // Each date has exactly one group, so only the groups are reordered; rows inside a group keep
  // the order in which they were read.
  std::stable_sort(conjuntos.begin(), conjuntos.end(),
                   [](const Conjunto& a, const Conjunto& b) { return a.data < b.data; });
  return conjuntos;
}

// The subquery picks the greatest date not after the bound day. With dates 100 and 200, day 150
// gives the rows of 100; day 50 gives a null Max, which matches no row.
QString condicaoVigente(const QString& tabela) {
  return QStringLiteral("WHERE Data = (SELECT Max(Data) FROM ") + tabela +
         QStringLiteral(" WHERE Data <= ?)");
}

QString valorInvalido(int linha, int coluna, const QString& texto) {
  return QStringLiteral("Valor inválido na linha %1, coluna %2: %3")
      .arg(linha)
      .arg(coluna)
      .arg(texto);
}

// Blank, "-" or "Isento" in any case count as empty; these are the markers that celulasIRF writes.
bool celulaVaziaIRF(const QString& texto) {
  const QString t = texto.trimmed();
  return t.isEmpty() || t == QLatin1String("-") ||
         t.compare(QLatin1String("Isento"), Qt::CaseInsensitive) == 0;
}

// Reads cell c (from 0) of a row; blank is 0. Sets the message on failure.
bool leCelula(const QStringList& linha, int indiceLinha, int c, Moeda& valor, QString& erro) {
  // A row shorter than c+1 cells is read as blank, which is 0.
  const QString texto = c < linha.size() ? linha.at(c) : QString();
  const auto v = leCelulaTabela(texto);
  if (!v) {
    // Positions are shown counted from 1: row index 0 and column 2 appear as "linha 1, coluna 3".
    erro = valorInvalido(indiceLinha + 1, c + 1, texto.trimmed());
    return false;
  }
  valor = *v;
  return true;
}

QString excessoDeColunas(const QList<QStringList>& linhas, int colunas) {
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas.at(i).size() > colunas)
      return QStringLiteral("A linha %1 tem mais de %2 colunas.").arg(i + 1).arg(colunas);
  return {};
}

// Stops at the first statement that fails; the remaining rows are not executed.
bool executaTodos(BancoDados& banco, const QString& sql, const QList<QVariantList>& linhas,
                  bool exibeErro) {
  for (const auto& valores : linhas)
    if (!banco.executa(sql, valores, exibeErro).ok()) return false;
  return true;
}

bool gravaConjunto(BancoDados& banco, TipoTabelaFolha tipo, int data, const QString& insere,
                   const QList<QVariantList>& linhas, bool exibeErro) {
  // If the transaction cannot start, this returns false before any write. Every early return below
  // leaves the guard unconfirmed, and only confirma's result reports success.
  TransacaoGuarda guarda(banco, exibeErro);
  if (!guarda.ativa()) return false;
  // The date's old rows are deleted first, so a save replaces the whole set; five stored IRF rows
  // saved as four leave four.
  if (!banco
           .executa(QStringLiteral("Delete from ") + nomeTabelaFolha(tipo) +
                        QStringLiteral(" where Data= ?"),
                    {data}, exibeErro)
           .ok())
    return false;
  if (!executaTodos(banco, insere, linhas, exibeErro)) return false;
  return guarda.confirma();
}

}  // namespace

// Diversas, and any value not listed, falls through to tbCadTabFolPgto.
QString nomeTabelaFolha(TipoTabelaFolha tipo) {
  switch (tipo) {
    case TipoTabelaFolha::INSS:
      return QStringLiteral("tbCadTabINSS");
    case TipoTabelaFolha::IRF:
      return QStringLiteral("tbCadTabIRF");
    case TipoTabelaFolha::Diversas:
      break;
  }
  return QStringLiteral("tbCadTabFolPgto");
}

QString tituloTabelaFolha(TipoTabelaFolha tipo) {
  switch (tipo) {
    case TipoTabelaFolha::INSS:
      return QStringLiteral("Tabela INSS");
    case TipoTabelaFolha::IRF:
      return QStringLiteral("Tabela IRF");
    case TipoTabelaFolha::Diversas:
      break;
  }
  return QStringLiteral("Tabela Diversas");
}

QList<TabelaINSS> leConjuntosINSS(BancoDados& banco, const QString& condicao,
                                  const QVariantList& valores, bool exibeErro, bool* ok) {
  return leConjuntos<TabelaINSS>(
      banco, QStringLiteral("tbCadTabINSS"),
      QStringLiteral("Data, SalContribDe, SalContribAte, Aliquota, ValorLimiteContrib"), condicao,
      valores, exibeErro, ok, [](TabelaINSS& t, const Recordset& rs, int l) {
        t.faixas.append({moedaDoCampo(rs, l, 1), moedaDoCampo(rs, l, 2), moedaDoCampo(rs, l, 3),
                         moedaDoCampo(rs, l, 4)});
      });
}

QList<TabelaIRF> leConjuntosIRF(BancoDados& banco, const QString& condicao,
                                const QVariantList& valores, bool exibeErro, bool* ok) {
  return leConjuntos<TabelaIRF>(
      banco, QStringLiteral("tbCadTabIRF"),
      QStringLiteral("Data, BaseCalcAcimaDe, BaseCalcAte, Aliquota, ValorDeduzir"), condicao,
      valores, exibeErro, ok, [](TabelaIRF& t, const Recordset& rs, int l) {
        t.faixas.append({moedaDoCampo(rs, l, 1), moedaDoCampo(rs, l, 2), moedaDoCampo(rs, l, 3),
                         moedaDoCampo(rs, l, 4)});
      });
}

QList<TabelaDiversas> leConjuntosDiversas(BancoDados& banco, const QString& condicao,
                                          const QVariantList& valores, bool exibeErro, bool* ok) {
  // Holds one date's rows so that leConjuntos can group Diversas rows by their data field.
  struct Linhas {
    int data = 0;
    QList<TabelaDiversas> linhas;
  };
  const auto porData =
      leConjuntos<Linhas>(banco, QStringLiteral("tbCadTabFolPgto"),
                          QStringLiteral("Data, FGTS, QtdDepend, VlDepenDeduz, PGBL"), condicao,
                          valores, exibeErro, ok, [](Linhas& t, const Recordset& rs, int l) {
                            t.linhas.append({t.data, moedaDoCampo(rs, l, 1), moedaDoCampo(rs, l, 2),
                                             moedaDoCampo(rs, l, 3), moedaDoCampo(rs, l, 4)});
                          });
  QList<TabelaDiversas> conjuntos;
  // A group is created only together with its first row, so first() always exists; only the first
  // row of each date is kept.
  for (const auto& d : porData) conjuntos.append(d.linhas.first());
  return conjuntos;
}

TabelaINSS leTabelaINSS(BancoDados& banco, int data, bool exibeErro, bool* ok) {
  const auto c = leConjuntosINSS(banco, QStringLiteral("WHERE Data = ?"), {data}, exibeErro, ok);
  // A date with no rows gives an empty set that still carries the requested date.
  TabelaINSS t = c.isEmpty() ? TabelaINSS() : c.first();
  t.data = data;
  return t;
}

TabelaIRF leTabelaIRF(BancoDados& banco, int data, bool exibeErro, bool* ok) {
  const auto c = leConjuntosIRF(banco, QStringLiteral("WHERE Data = ?"), {data}, exibeErro, ok);
  TabelaIRF t = c.isEmpty() ? TabelaIRF() : c.first();
  t.data = data;
  return t;
}

std::optional<TabelaDiversas> leTabelaDiversas(BancoDados& banco, int data, bool exibeErro,
                                               bool* ok) {
  const auto c =
      leConjuntosDiversas(banco, QStringLiteral("WHERE Data = ?"), {data}, exibeErro, ok);
  if (c.isEmpty()) return std::nullopt;
  return c.first();
}

std::optional<TabelaINSS> tabelaINSSVigente(BancoDados& banco, int dia, bool exibeErro) {
  // With ok left null, a failed read and a day before every date both give nothing.
  const auto c = leConjuntosINSS(banco, condicaoVigente(QStringLiteral("tbCadTabINSS")), {dia},
                                 exibeErro, nullptr);
  if (c.isEmpty()) return std::nullopt;
  return c.first();
}

std::optional<TabelaIRF> tabelaIRFVigente(BancoDados& banco, int dia, bool exibeErro) {
  const auto c = leConjuntosIRF(banco, condicaoVigente(QStringLiteral("tbCadTabIRF")), {dia},
                                exibeErro, nullptr);
  if (c.isEmpty()) return std::nullopt;
  return c.first();
}

std::optional<TabelaDiversas> tabelaDiversasVigente(BancoDados& banco, int dia, bool exibeErro) {
  const auto c = leConjuntosDiversas(banco, condicaoVigente(QStringLiteral("tbCadTabFolPgto")),
                                     {dia}, exibeErro, nullptr);
  if (c.isEmpty()) return std::nullopt;
  return c.first();
}

QList<int> datasTabelaFolha(BancoDados& banco, TipoTabelaFolha tipo, bool exibeErro, bool* ok) {
  auto rs = banco.consulta(QStringLiteral("SELECT DISTINCT Data FROM ") + nomeTabelaFolha(tipo) +
                               QStringLiteral(" ORDER BY Data"),
                           {}, exibeErro);
  if (ok) *ok = rs != nullptr;
  QList<int> datas;
  if (!rs) return datas;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) datas.append(rs->valor(l, 0).toInt());
  return datas;
}

int RetornaUltimaDataCadastrada(BancoDados& banco, TipoTabelaFolha tipo, const QDate& hoje) {
  auto rs = banco.consulta(
      QStringLiteral("select max(data) as UltimaData from ") + nomeTabelaFolha(tipo), {}, true);
  // No result, no row, or a null maximum from an empty table all fall back to today's serial day.
  if (rs && !rs->Fim() && !rs->campo(0).isNull()) return rs->campo(0).toInt();
  return DiaSerial::deData(hoje);
}

std::optional<Moeda> leCelulaTabela(const QString& texto) {
  // Blank gives zero rather than nothing, so empty cells are stored as 0.
  if (texto.trimmed().isEmpty()) return Moeda();
  return Moeda::deTexto(texto);
}

QString tabelaINSSDasCelulas(int data, const QList<QStringList>& linhas, const QString& teto,
                             TabelaINSS& saida) {
  // The date is checked before any cell.
  if (data <= 0) return QStringLiteral("Informe a Data");
  if (linhas.size() > FaixasINSS)
    return QStringLiteral("A tabela INSS tem %1 faixas.").arg(FaixasINSS);
  if (QString e = excessoDeColunas(linhas, 3); !e.isEmpty()) return e;
  TabelaINSS t;
  t.data = data;
  const auto valorTeto = leCelulaTabela(teto);
  QString erro;
  // The loop always runs FaixasINSS times, so missing rows become rows of zeros and a set built
  // from the grid always has that many rows.
  for (int i = 0; i < FaixasINSS; ++i) {
    const QStringList linha = i < linhas.size() ? linhas.at(i) : QStringList();
    FaixaINSS f;
    // Short-circuit evaluation reports the first bad cell, scanning rows in order and cells left
    // to right.
    if (!leCelula(linha, i, 0, f.de, erro) || !leCelula(linha, i, 1, f.ate, erro) ||
        !leCelula(linha, i, 2, f.aliquota, erro))
      return erro;
    t.faixas.append(f);
  }
  // The ceiling is checked after the rows, so a bad row cell is reported first; every row then
  // stores the same ceiling.
  if (!valorTeto)
    return QStringLiteral("Valor inválido em Valor Limite Contribuição (Teto): %1")
        .arg(teto.trimmed());
  for (auto& f : t.faixas) f.teto = *valorTeto;
  saida = t;
  return {};
}

QString tabelaIRFDasCelulas(int data, const QList<QStringList>& linhas, TabelaIRF& saida) {
  if (data <= 0) return QStringLiteral("Informe a Data");
  if (linhas.size() > MaximoFaixasIRF)
    return QStringLiteral("A tabela IRF tem no máximo %1 faixas.").arg(MaximoFaixasIRF);
  if (QString e = excessoDeColunas(linhas, 4); !e.isEmpty()) return e;
  // The rows kept: the exempt bracket and every later row with a cell filled.
  QList<int> mantidas{0};
  for (int i = 1; i < linhas.size(); ++i) {
    const QStringList& l = linhas.at(i);
    // all_of is true for a row with no cells, so an empty row is dropped along with one holding
    // only "-" or "Isento".
    if (!std::all_of(l.begin(), l.end(), celulaVaziaIRF)) mantidas.append(i);
  }
  TabelaIRF t;
  t.data = data;
  QString erro;
  // With five rows where rows 3 and 4 are blank, mantidas is {0,1,2}. For row 0 only Até is read;
  // row 2 is last, so its Até is not read and becomes LimiteUltimaFaixaIRF.
  for (int k = 0; k < mantidas.size(); ++k) {
    const int i = mantidas.at(k);
    // For an empty grid, mantidas is {0} and i is out of range, so an empty row is used; the
    // result is one exempt row with the open upper bound.
    const QStringList linha = i < linhas.size() ? linhas.at(i) : QStringList();
    // When only row 0 is kept it is both first and last, so none of its cells are read.
    const bool primeira = k == 0;
    const bool ultima = k == mantidas.size() - 1;
    FaixaIRF f;
    if (!primeira && !leCelula(linha, i, 0, f.acimaDe, erro)) return erro;
    if (!ultima && !leCelula(linha, i, 1, f.ate, erro)) return erro;
    if (!primeira &&
        (!leCelula(linha, i, 2, f.aliquota, erro) || !leCelula(linha, i, 3, f.deduzir, erro)))
      return erro;
    if (ultima) f.ate = LimiteUltimaFaixaIRF;
    t.faixas.append(f);
  }
  saida = t;
  return {};
}

QString tabelaDiversasDasCelulas(int data, const QStringList& celulas, TabelaDiversas& saida) {
  if (data <= 0) return QStringLiteral("Informe a Data");
  // The single row is wrapped in a list, so an excess is reported as "linha 1".
  if (QString e = excessoDeColunas({celulas}, 4); !e.isEmpty()) return e;
  TabelaDiversas t;
  t.data = data;
  QString erro;
  // The dependant count is parsed as a Moeda like the other cells.
  if (!leCelula(celulas, 0, 0, t.fgts, erro) || !leCelula(celulas, 0, 1, t.qtdDepend, erro) ||
      !leCelula(celulas, 0, 2, t.deduzDepend, erro) || !leCelula(celulas, 0, 3, t.pgbl, erro))
    return erro;
  saida = t;
  return {};
}

bool gravaTabelaINSS(BancoDados& banco, const TabelaINSS& tabela, bool exibeErro) {
  QList<QVariantList> linhas;
  for (const auto& f : tabela.faixas)
    linhas.append(
        {tabela.data, f.de.toDouble(), f.ate.toDouble(), f.aliquota.toDouble(), f.teto.toDouble()});
  return gravaConjunto(banco, TipoTabelaFolha::INSS, tabela.data,
                       QStringLiteral("Insert INTO tbCadTabINSS "
                                      "(Data,SalContribDe,SalContribAte,Aliquota,"
                                      "ValorLimiteContrib) VALUES (?,?,?,?,?)"),
                       linhas, exibeErro);
}

bool gravaTabelaIRF(BancoDados& banco, const TabelaIRF& tabela, bool exibeErro) {
  QList<QVariantList> linhas;
  for (int i = 0; i < tabela.faixas.size(); ++i) {
    FaixaIRF f = tabela.faixas.at(i);
    // The exempt bracket and the open upper bound, whatever was handed in.
    if (i == 0) f.acimaDe = f.aliquota = f.deduzir = Moeda();
    if (i == tabela.faixas.size() - 1) f.ate = LimiteUltimaFaixaIRF;
    linhas.append({tabela.data, f.acimaDe.toDouble(), f.ate.toDouble(), f.aliquota.toDouble(),
                   f.deduzir.toDouble()});
  }
  return gravaConjunto(banco, TipoTabelaFolha::IRF, tabela.data,
                       QStringLiteral("Insert INTO tbCadTabIRF "
                                      "(Data,BaseCalcAcimaDe,BaseCalcAte,Aliquota,ValorDeduzir) "
                                      "VALUES (?,?,?,?,?)"),
                       linhas, exibeErro);
}

bool gravaTabelaDiversas(BancoDados& banco, const TabelaDiversas& tabela, bool exibeErro) {
  return gravaConjunto(banco, TipoTabelaFolha::Diversas, tabela.data,
                       QStringLiteral("Insert INTO tbCadTabFolPgto "
                                      "(Data,FGTS,QtdDepend,VlDepenDeduz,PGBL) VALUES (?,?,?,?,?)"),
                       {{tabela.data, tabela.fgts.toDouble(), tabela.qtdDepend.toDouble(),
                         tabela.deduzDepend.toDouble(), tabela.pgbl.toDouble()}},
                       exibeErro);
}

// Runs without a transaction and returns the affected row count, which is 0 when the date had no
// rows.
int excluiTabelaFolha(BancoDados& banco, TipoTabelaFolha tipo, int data, bool exibeErro) {
  const auto r = banco.executa(
      QStringLiteral("Delete from ") + nomeTabelaFolha(tipo) + QStringLiteral(" where Data= ?"),
      {data}, exibeErro);
  return r.ok() ? int(r.linhas) : -1;
}

// The ceiling is not part of the cells; textoTetoINSS shows it separately.
QList<QStringList> celulasINSS(const TabelaINSS& tabela) {
  QList<QStringList> linhas;
  for (const auto& f : tabela.faixas)
    linhas.append({f.de.formata(2), f.ate.formata(2), f.aliquota.formata(3)});
  return linhas;
}

QString textoTetoINSS(const TabelaINSS& tabela) {
  // An empty set shows "0,00"; otherwise the set's teto() is shown with three decimals.
  return tabela.faixas.isEmpty() ? QStringLiteral("0,00") : tabela.teto().formata(3);
}

QList<QStringList> celulasIRF(const TabelaIRF& tabela) {
  QList<QStringList> linhas;
  for (const auto& f : tabela.faixas)
    linhas.append(
        {f.acimaDe.formata(2), f.ate.formata(2), f.aliquota.formata(3), f.deduzir.formata(3)});
  // The fixed markers overwrite the formatted values. A one-row set gets both the first-row and
  // the last-row markers, and tabelaIRFDasCelulas never reads these cells back.
  if (!linhas.isEmpty()) {
    linhas.first()[0] = QStringLiteral("-");
    linhas.first()[2] = QStringLiteral("Isento");
    linhas.first()[3] = QStringLiteral("-");
    linhas.last()[1] = QStringLiteral("-");
  }
  return linhas;
}

QStringList celulasDiversas(const TabelaDiversas& tabela) {
  return {tabela.fgts.formata(2), textoNumeroSimples(tabela.qtdDepend),
          tabela.deduzDepend.formata(2), tabela.pgbl.formata(2)};
}

VetorLocalizar vetorLocalizarTabelaFolha(TipoTabelaFolha tipo) {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = tituloTabelaFolha(tipo);
  // Diversas uses the date as its code, while the other tables use the rate.
  v.CampoCodigo =
      tipo == TipoTabelaFolha::Diversas ? QStringLiteral("Data") : QStringLiteral("Aliquota");
  v.CampoDescricao = QStringLiteral("Data");
  v.CampoRetorno = QStringLiteral("Data");
  v.Tabela = nomeTabelaFolha(tipo);
  v.DescricaoDiaSerial = true;
  return v;
}

QString textoNumeroSimples(Moeda valor) {
  // The thousands points are removed, then trailing zeros and a bare comma are dropped. 2.5 gives
  // "2,5000", then "2,5"; 1500 gives "1.500,0000", then "1500,0000", then "1500"; 0 gives
  // "0,0000", then "0," and finally "0".
  QString t = valor.formata(4).remove(QLatin1Char('.'));
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  return t;
}

}  // namespace zuq
