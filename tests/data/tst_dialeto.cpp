// The program's statements, written in the desktop-database dialect, run
// unchanged and mean the same: a table of statements in, rows out, on a
// database with a small fixture of every area.
#include "AmbienteTeste.h"

#include <QTest>
#include "data/DialetoJet.h"
#include "data/FuncoesJet.h"

using namespace zuq;

namespace {

// Turns one field into the text the expectation strings use, so every data row compares as plain
// text. Null and types with no natural text form get fixed spellings.
QString textoValor(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("Null");
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
      // Fifteen significant digits keep a sum such as 1513.96 free of binary noise, and a whole
      // double such as 5000.0 prints as "5000".
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
      const QDateTime d = v.toDateTime();
      // A midnight time prints as the date alone. That is why a CVDate column or a date literal
      // without an hour reads back as dd/MM/yyyy, while Now() and a time-only literal keep their
      // time.
      return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                     : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
      // Binary fields print only their length, so a stored receipt image never becomes part of the
      // compared text.
      return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default:
      return v.toString();
  }
}

}  // namespace

// Data-driven Qt test: each *_data slot builds a table and its twin runs once per row. QtTest runs
// the private slots in declaration order, all on the one environment made in initTestCase. Rows of
// conformidade run in table order. Its last rows write, so later rows and later slots see the
// database as those writes left it.
class TstDialeto : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void conformidade_data();
  void conformidade();
  void nomesETiposDasColunas();
  void traducao_data();
  void traducao();
  void recusas_data();
  void recusas();
  void colacaoELike_data();
  void colacaoELike();
  void numeroDeTexto_data();
  void numeroDeTexto();

 private:
  // Owned environment created in initTestCase and kept for every slot. Its ctx runs statements,
  // and its mensagens collects the messages the gateway records.
  std::unique_ptr<AmbienteTeste> a_;
};

// Builds the fixture: a few rows in each area, written through the same statement path the tests
// check. Amount texts come in grouped form ("1.234,56") and in plain form ("-10.5"), so both
// readings are exercised later.
void TstDialeto::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  // A failure here stops initTestCase, and QtTest then skips every other slot, because none of
  // them could run without the environment.
  QVERIFY(a_->inicia());
  auto& a = *a_;
  const QString movDesp = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DataDespesa, DespPrevista, DiaVenc, "
      "ValorDespesa, DataPgto, CodTipo, ObsMovimento) VALUES (?,?,?,?,?,?,?,?,?,?)");
  // Each list fills the ten placeholders of movDesp in order. Code 8 gets items 1 and 2 in 202612,
  // which the next-item row reads back as Max 2. The first note mixes both quote kinds and a
  // semicolon for the read-back row. A DataPgto of 0 leaves a line unpaid for the overdue row.
  const QVariantList linhasDesp[] = {
      {"202612", 1, 1, 46357, true, 46366, "1.234,56", 0, 3, "Apto 'A'; bloco \"B\""},
      {"202612", 3, 1, 46357, false, 46371, "89,90", 0, 1, ""},
      {"202612", 8, 1, 46361, false, 46361, "-10.5", 46361, 2, ""},
      {"202612", 8, 2, 46361, false, 46361, "200,00", 46362, 2, ""},
      {"202611", 1, 1, 46327, false, 46336, "1.100,00", 46336, 3, ""},
      {"202611", 14, 1, 46327, false, 46353, "150,00", 46353, 1, ""},
  };
  // Every insert must succeed, since the rows below sum and count exactly these lines.
  for (const auto& l : linhasDesp) QVERIFY(a.sql(movDesp, l).ok());
  const QString rec = QStringLiteral(
      "Insert INTO tbMovReceita (AnoMes , CodReceita, DesReceita, ValorReceita, DataPgto, "
      "ObsMovReceita,CodRec) VALUES (?,?,?,?,?,?,?)");
  // The 202611 receipt with code 1 is the one the previous-month balance row sums to 5000.
  QVERIFY(a.sql(rec, {"202611", "1", "", "5.000,00", 46356, " ", "1"}).ok());
  QVERIFY(a.sql(rec, {"202612", "1", "", "6.000,00", 46369, " ", "1"}).ok());
  QVERIFY(a.sql(rec, {"202612", "2", "Créditos", "300,00", 46361, "", "2"}).ok());
  const QString agenda =
      QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, DataNasc) VALUES (?,?,?)");
  QVERIFY(a.sql(agenda, {"Família", "Ana", 33222}).ok());
  // A DataNasc of 0 keeps this contact out of the birthday row, which filters DataNasc > 0.
  QVERIFY(a.sql(agenda, {"Amigos", "Bruno", 0}).ok());
  // The name holds a literal % and _ for the ESCAPE row, and an upper-case accented first letter
  // for the case-insensitive LIKE row.
  QVERIFY(a.sql(agenda, {"Família", "ÁLVARO 50%_x", 30000}).ok());
  const QString extrato = QStringLiteral(
      "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
      "VALUES (?,?,?,?,?,?,?,?)");
  // Two lines share Data 46361 with Seq 1 and 2, so the latest-balance row must pick Seq 2. The
  // 46360 line is the one the range delete later removes, and the statement report reads it before
  // that.
  QVERIFY(a.sql(extrato, {"1", "123", "46360", "1", "-100.00", "", "Saque", "0.00"}).ok());
  QVERIFY(a.sql(extrato, {"1", "123", "46361", "2", "2500.00", "", "Dep", "0.00"}).ok());
  QVERIFY(a.sql(extrato, {"1", "123", "46361", "1", "-10.00", "", "Tarifa", "0.00"}).ok());
  // Fuel rows are written as literals rather than parameters. The second row has zero litres and
  // zero KM, which the fill-up row guards with IIf.
  QVERIFY(
      a
          .sql(QStringLiteral(
              "Insert INTO tbConsumo ( AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, "
              "Posto, Hodometro) VALUES ('202612',1,46361,'250,00','400','50','Posto X','12000')"))
          .ok());
  QVERIFY(a.sql(QStringLiteral(
                    "Insert INTO tbConsumo ( AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, "
                    "Posto, Hodometro) VALUES ('202612',1,46362,'100,00','0','0',' ','12100')"))
              .ok());
  const QString apl = QStringLiteral(
      "Insert INTO tbAplicacao ( AnoMes, CodAplicacao, Data, Valor, VlrAplicado, VlrResgatado) "
      "VALUES (?,?,?,?,?,?)");
  // Two balances in the same month let the previous-balance subquery find 1000 for the later row
  // and nothing, so Null, for the earlier one.
  QVERIFY(a.sql(apl, {"202612", 1, 46357, "1.000,00", "0", "0"}).ok());
  QVERIFY(a.sql(apl, {"202612", 1, 46366, "1.010,50", "0", "0"}).ok());
  // Without a column list the values follow the table's column order.
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (1, 'Pão', 2.5)")).ok());
  // The #12:00:00# literal carries only a time. The cash register row reads it back as a full
  // date-time at hour 12.
  QVERIFY(
      a.sql(QStringLiteral("INSERT INTO tbMovCaixa VALUES ('V1', 46369, 1, 2.5, 4, #12:00:00#)"))
          .ok());
  // Status 2 together with a code that matches '%pet%' satisfies both halves of the
  // stock-positions filter.
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbMovAcoes VALUES ('202612','A1',2,'PETR4',46357,100,"
                               "30.5,0,0,0,0,0,0,35)"))
              .ok());
  const QString mercado = QStringLiteral(
      "INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, DataHoraAlt, Obs, Evento) "
      "VALUES (?,?,?,?,?,?,?)");
  // DataHoraAlt is passed as a QDateTime to check a typed parameter. The two 46366 rows from
  // different markets give the survey list its three distinct pairs.
  QVERIFY(a.sql(mercado, {1, 46360, "Extra", "5,49", QDateTime(QDate(2026, 12, 4), QTime(9, 0)), "",
                          "Compra Mercado"})
              .ok());
  QVERIFY(a.sql(mercado, {1, 46366, "Extra", "5,29", QDateTime(QDate(2026, 12, 10), QTime(9, 0)),
                          "", "Compra Mercado"})
              .ok());
  QVERIFY(a.sql(mercado, {1, 46366, "Dia", "4,99", QDateTime(QDate(2026, 12, 10), QTime(9, 0)), "",
                          "Compra Mercado"})
              .ok());
  // Checked last, so a message from any insert above fails the fixture even when that insert's
  // ok() was true.
  QVERIFY(a.mensagens.registros().isEmpty());
}

// One row per statement form the program uses, each with its parameters, the expected leading rows
// and, where the result is longer, the full row count.
void TstDialeto::conformidade_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QVariantList>("valores");
  QTest::addColumn<QString>("esperado");  // rows by "\n", columns by "|"; or "linhas=N"
  QTest::addColumn<int>("total");         // rows expected in all (-1: those listed)
  // total defaults to -1, so most rows state every expected row. Passing a count lets a long
  // result be checked by its first rows and its size.
  auto linha = [](const char* nome, const char* sql, QVariantList v, const char* esperado,
                  int total = -1) {
    QTest::newRow(nome) << QString::fromUtf8(sql) << v << QString::fromUtf8(esperado) << total;
  };
  // Menus, login and access.
  linha("menu tree of active entries, parents first",
        "Select "
        "Nome_Menu,Desc_Menu,Nivel_Acesso,Nome_Menu_Pai,Objeto,TipoObjeto,AtivaSenha,MenuAtivo  "
        "from systbNivelMenu Where MenuAtivo = True Order by Nome_Menu_PAI,Nome_Menu ",
        {},
        "mnu1100Agenda|Contatos|10||frmCadContato|form|true|true\n"
        "mnu1200Mov|Movimento|10||||true|true",
        43);
  // The alias MNU filters by a parameter. The yes/no column prints "true" because the field
  // reaches textoValor as a Bool.
  linha("login flag of one entry",
        "SELECT AtivaSenha FROM systbNivelMenu AS MNU WHERE MNU.Nome_Menu=?", {"mnuMovDesp"},
        "true");
  // Mixes the bracketed [mnu] with the alias MNU in another case, so alias lookup must ignore
  // case. The count of 1 means user 1's level is at or below the entry's access level.
  linha("access of a user to an entry by level",
        "SELECT count(MNU.Nome_Menu) AS TemAcesso  FROM systbUsuario AS USU, systbNivelMenu AS MNU "
        "WHERE (((USU.Nivel)<=[mnu].[Nivel_Acesso]) AND ((MNU.Nome_Menu)=?) AND ((USU.Cod_Usu)=?))",
        {"mnuAdmNivelmenu", 1}, "1");
  // The table name is written in lower case and the password is compared against an empty
  // parameter.
  linha("login by name and password",
        "select Cod_Usu,Usuario,Nome,Nivel from systbusuario where Usuario = ? and  senha= ?",
        {"zuq", ""}, "1|ZUQ|K.R.|1");
  // Start-up notices.
  linha("birthdays by day number",
        "SELECT DataNasc, Nome From tbCadAgenda Where DataNasc > 0 Order by DataNasc ", {},
        "30000|ÁLVARO 50%_x\n33222|Ana");
  // Only the code-1 line is both unpaid and due. The code-3 line also has DataPgto 0, but its
  // DiaVenc 46371 is later than Date(), which the Date row shows as the same day that Data 46369
  // prints as in the cash register row.
  linha("overdue unpaid expenses of any month",
        "SELECT CadDesp.DescDespesa,  CVDate( MovDesp.DiaVenc) as DiaVenc, MovDesp.ValorDespesa "
        "FROM (tbMovDesp AS MovDesp  LEFT JOIN tbCadVuvovize AS CadDesp ON MovDesp.CodDespesa = "
        "CadDesp.CodDespesa) WHERE MovDesp.DataPgto=0 AND MovDesp.DiaVenc<=Date();",
        {}, "Condominio|10/12/2026|1.234,56");
  // One row whose only field is Null prints as the word Null, not as an empty expectation.
  linha("date of the last update check", " SELECT DtHrUltAtualizacao FROM systbVersaoDB", {},
        "Null");
  // Expense ledger and month figures.
  linha("expense list keeps inactive expenses used in the month",
        "SELECT DescDespesa, CodDespesa From tbCadVuvovize  WHERE DespesaAtiva=true OR  CodDespesa "
        "in "
        "(Select distinct CodDespesa from tbMovDesp  WHERE AnoMes=?)  Order by DescDespesa",
        {"202612"}, "Academia|14\nCarro Diversos|10", 13);
  // There is no ORDER BY, so the expected order is the order the rows come back from the table.
  linha("active payment types", "SELECT CodTipo, DescTipo From tbTipoPgtoDesp WHERE TipoAtivo=true",
        {}, "1|Cartão Amex\n2|Cartão Visa\n3|Dinh/Transf\n4|Cheque");
  // The first line's twelve MovDesp.* columns end in two Null columns that the fixture never
  // fills, followed by the two joined names. total 4 covers every 202612 line.
  linha("month lines with payment type and expense names",
        "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa  FROM (tbMovDesp MovDesp LEFT JOIN "
        "tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize CadDesp ON "
        "MovDesp.CodDespesa = CadDesp.CodDespesa  WHERE MovDesp.AnoMes=?",
        {"202612"},
        "202612|1|1|46357|true|46366|1.234,56|0|3|Apto 'A'; bloco "
        "\"B\"|Null|Null|Dinh/Transf|Condominio",
        4);
  // Sum reads each amount text as a number, whatever its form: 1234.56 + 89.90 + (-10.5) + 200.00
  // = 1513.96.
  linha("month total of the amount texts",
        "SELECT Sum(Valordespesa) AS TotalDesp FROM tbMovDesp  Where AnoMes =?", {"202612"},
        "1513.96");
  // Only code 1 exists in 202611, so "5.000,00" sums to 5000.
  linha("previous month's balance line",
        " SELECT Sum(ValorReceita) AS TotalDesp  FROM tbMovReceita  Where AnoMes =? And CodReceita "
        "= 1",
        {"202611"}, "5000");
  // The outer query takes the highest Data, 46361, then the highest SEQ on that day, 2, so exactly
  // one row comes back. Data prints as a number because no CVDate wraps it.
  linha(
      "latest imported statement balance",
      " SELECT Extrato.SaldoExtrato AS SaldoExtrato, (Extrato.Data) as Descricao  FROM tbExtratoCC "
      "AS "
      "Extrato  WHERE Extrato.data = ( SELECT Max(AuxExtrato.Data) FROM tbExtratoCC AS AuxExtrato "
      "WHERE AuxExtrato.SaldoExtrato <> '0') AND Extrato.SEQ = ( SELECT Max(AuxExtrato.SEQ) FROM "
      "tbExtratoCC AS AuxExtrato WHERE AuxExtrato.data = Extrato.data)",
      {}, "0.00|46361");
  // HAVING on a grouped column filters after grouping. Payment type 2 gets the two code-8 items,
  // -10.5 + 200.00 = 189.5.
  linha(
      "month totals by payment type",
      "SELECT Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa, tbTipoPgtoDesp.DescTipo  FROM "
      "((tbMovDesp MovDesp)  LEFT JOIN tbTipoPgtoDesp ON MovDesp.CodTipo = tbTipoPgtoDesp.CodTipo) "
      " GROUP BY MovDesp.AnoMes,tbTipoPgtoDesp.DescTipo  Having MovDesp.AnoMes = ?",
      {"202612"}, "89.9|Cartão Amex\n189.5|Cartão Visa\n1234.56|Dinh/Transf");
  // Same grouping, keyed by expense name. The totals match the previous row because each code here
  // has one payment type.
  linha("month totals by expense",
        "SELECT tbCadVuvovize.DescDespesa, Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa FROM "
        "tbMovDesp "
        "MovDesp LEFT JOIN tbCadVuvovize ON MovDesp.CodDespesa = tbCadVuvovize.CodDespesa GROUP BY "
        "MovDesp.AnoMes, tbCadVuvovize.DescDespesa  Having MovDesp.AnoMes = ?",
        {"202612"}, "Condominio|1234.56\nGasolina|189.5\nTelefone|89.9");
  // Income and payroll.
  linha("income lines with their kind",
        "SELECT MovRec.CodRec as CodRece,*  FROM tbMovReceita MovRec  Left Join tbCadReceita "
        "CadRec on "
        "CadRec.CodRec = MovRec.CodRec WHERE AnoMes=?",
        {"202612"}, "1|202612|1||6.000,00|46369| |1|1|Saldo C/C|C|Null", 2);
  // Three kinds besides code 1 come back; only the first is listed.
  linha("income kinds but the balance", "SELECT * from tbCadReceita WHERE CodRec <>  1", {},
        "2|Créditos|C|Null", 3);
  // These payroll rows are never inserted in initTestCase, so they come with the environment's
  // database. Max over a date column returns the serial as a number.
  linha("INSS table in force on a date",
        " SELECT Max(Data) as UltimaData FROM tbCadTabINSS  WHERE Data <= ?", {43000}, "39083");
  // Both placeholders get the same salary, passed as a double, to select a single bracket.
  linha(
      "INSS bracket of a salary",
      " SELECT Aliquota,ValorLimiteContrib FROM tbCadTabINSS AS INSS  WHERE INSS.data = 39083 AND "
      "SalContribDe <= ? AND SalContribAte >= ?",
      {1000.0, 1000.0}, "11|308.2");
  // Strict lower bound and inclusive upper bound, so a base of exactly 2000 lands in one bracket
  // only.
  linha("IRF bracket of a taxable base",
        " SELECT Aliquota,ValorDeduzir FROM tbCadTabIRF  WHERE Data = 39083 AND BaseCalcAcimaDe < "
        "2000 "
        "AND BaseCalcAte >= 2000",
        {}, "15|197.05");
  // The subquery is uncorrelated: it picks the newest table at or before 43000, and the outer
  // query reads that table's row.
  linha("miscellaneous payroll values in force",
        " SELECT FGTS,QtdDepend,VlDepenDeduz,PGBL FROM tbCadTabFolPgto  WHERE Data =  (SELECT "
        "Max(auxFolPgto.Data) FROM tbCadTabFolPgto as auxFolPgto WHERE auxFolPgto.Data <= 43000)",
        {}, "8|2|132.05|3.5");
  // Installments, recurring expenses and the annual summary.
  linha(
      "next item of an expense in a month",
      "SELECT Max(ItemDesp) AS MaxDeItemDesp From tbMovDesp  WHERE AnoMes   = ? AND CodDespesa = ?",
      {"202612", 8}, "2");
  // Groups by month, then HAVING keeps 202611 groups of active expenses with no 202612 line. Code
  // 1 has lines in both months, so NOT IN drops it. Only code 14 remains, with its 150.
  linha(
      "usual expenses of the previous month not yet in the ledger",
      "SELECT CadDesp.CodDespesa, CadDesp.DescDespesa, CadDesp.DiaVenc, CadDesp.CodCategoria, "
      "CadDesp.DespesaAtiva, Categ.DescCategoria, sum(MovDes.ValorDespesa) As MediaDeValorDespesa "
      "FROM (tbCadVuvovize AS CadDesp  LEFT JOIN tbCategoriaDesp AS Categ ON CadDesp.CodCategoria "
      "= "
      "Categ.CodCategoria)  LEFT JOIN tbMovDesp as MovDes ON CadDesp.CodDespesa = "
      "MovDes.CodDespesa "
      " GROUP BY CadDesp.CodDespesa, CadDesp.DescDespesa, CadDesp.DiaVenc, CadDesp.CodCategoria, "
      "CadDesp.DespesaAtiva, Categ.DescCategoria, MovDes.anomes  HAVING (((CadDesp.CodDespesa) Not "
      "In (Select distinct(CodDespesa) from tbmovdesp auxMov where auxMov.anomes = ?) AND "
      "MovDes.anomes = ? AND ((CadDesp.DespesaAtiva)=True)))  ORDER BY CadDesp.DescDespesa;",
      {"202612", "202611"}, "14|Academia|27|5|true|Diversões|150");
  // BETWEEN on month keys compares texts. Five groups span 202611 and 202612; code 8's two items
  // sum to 189.5.
  linha("twelve-month summary by expense",
        "SELECT MovDesp.AnoMes, tbCadVuvovize.DescDespesa, Sum(MovDesp.ValorDespesa) AS "
        "SomaDeValorDespesa FROM tbMovDesp MovDesp LEFT JOIN tbCadVuvovize ON MovDesp.CodDespesa = "
        "tbCadVuvovize.CodDespesa GROUP BY tbCadVuvovize.DescDespesa,MovDesp.AnoMes HAVING "
        "(MovDesp.AnoMes) BETWEEN '202601' AND '202612'",
        {},
        "202611|Academia|150\n202611|Condominio|1100\n202612|Condominio|1234.56\n"
        "202612|Gasolina|189.5\n202612|Telefone|89.9");
  // Investments and stocks.
  linha(
      "investment month with the previous balance",
      "SELECT Cons.Data, Cons.Valor, Cons.VlrAplicado, Cons.VlrResgatado, (SELECT AuxHodCons.Valor "
      "FROM tbAplicacao AS AuxHodCons WHERE  AuxHodCons.CodAplicacao=1 AND AuxHodCons.Data= "
      "(SELECT "
      "Max(AuxCons.Data) FROM tbAplicacao AuxCons WHERE AuxCons.AnoMes = Cons.AnoMes AND "
      "AuxCons.CodAplicacao=1 AND AuxCons.Data< Cons.Data)) AS ValorAnterior  FROM tbAplicacao AS "
      "Cons  WHERE Cons.AnoMes = ? AND Cons.CodAplicacao=1 Order by cons.Data desc;",
      {"202612"}, "46366|1010.5|0|0|1000\n46357|1000|0|0|Null");
  // Uses First and Last aggregates and accented aliases. The yes/no column prints -1 here, not
  // true, since the aggregate yields the stored number. Only 202612 has rows for code 1 at this
  // point; the 202601 row is inserted later in the write section.
  linha(
      "investment year with First and Last",
      "SELECT cadapl.DescAplicacao, aplic.AnoMes, Max(aplic.Data) AS MáxDeData, "
      "Last(cadapl.SomaNoResumoAnual) AS ÚltimoDeSomaNoResumoAnual, First(aplic.Valor) AS Valor, "
      "Sum(aplic.VlrAplicado) AS SomaDeVlrAplicado, Sum(aplic.VlrResgatado) AS SomaDeVlrResgatado "
      "FROM tbAplicacao AS aplic INNER JOIN tbCadAplicacao AS cadapl ON aplic.CodAplicacao = "
      "cadapl.CodAplicacao Where SomaNoResumoAnual = true and aplic.AnoMes >= ? And aplic.AnoMes "
      "<= ? "
      " AND cadapl.ativo <> 0 GROUP BY cadapl.DescAplicacao, aplic.AnoMes ORDER BY "
      "cadapl.DescAplicacao, aplic.AnoMes, Max(aplic.Data);",
      {"202601", "202612"}, "Poupança|202612|46366|-1|1000|0|0");
  // The lower-case pattern matches the upper-case stored code, so LIKE ignores case here too.
  linha("stock positions held or bought in the period",
        "SELECT * from tbMovAcoes Where  Status = 2 OR ( DataCompra Between  46023 AND 46369 AND "
        "Status in ( 2) AND ACAO Like ? )",
        {"%pet%"}, "202612|A1|2|PETR4|46357|100|30.5|0|0|0|0|0|0|35");
  // Same strict/inclusive bracket bounds, here selecting one custody row for a trade of 3050.
  linha("custody bracket of a trade",
        " SELECT CustodiaMensal,EmolumPer,CorretPer,CorretValor FROM tbCadCustodiaAcoes  WHERE "
        "data = "
        "27309 AND ValorNegDe < 3050 AND ValorNegAte >= 3050",
        {}, "10.8|0.035|0.5|25.21");
  // Vehicles, shopping and the cash register.
  linha("fuel fill-ups with price and kilometres per litre",
        "SELECT Cons.Data, Cons.Valor, Cons.Valor/(IIf(Cons.LtsGas=0,1,Cons.LtsGas)) AS "
        "ReasPorLitros, "
        "Cons.KM/(IIf(Cons.LtsGas=0,1,Cons.LtsGas)) AS KMPorLitros FROM tbConsumo AS Cons WHERE "
        "Cons.AnoMes = ? AND Cons.CodVeiculo = ? ORDER BY Cons.Data",
        {"202612", 1}, "46361|250,00|5|8\n46362|100,00|100|0");
  // 250 + 100 = 350 from the amount texts, KM 400 + 0 and litres 50 + 0, in one group for vehicle
  // 1.
  linha(
      "fuel totals of the last twelve months",
      "SELECT AnoMes, Sum(Valor) AS SomaDeValor, Sum(KM) AS SomaDeKM, Sum(LtsGas) AS SomaDeLtsGas  "
      "From tbConsumo  GROUP BY AnoMes, CodVeiculo  Having AnoMes BETWEEN '202601' AND '202612' "
      "AND "
      "CodVeiculo=1",
      {}, "202612|350|400|50");
  // True in the WHERE clause must match how the yes/no column is stored.
  linha("active vehicles",
        "SELECT CodVeiculo, DescVeiculo FROM tbCadVeiculo Where ativo = true Order by DescVeiculo",
        {}, "1|Veiculo 1");
  // Evento is given in lower case and still matches the stored "Compra Mercado", so = ignores
  // case. Data desc puts Extra's newer survey first.
  linha("supermarket surveys, newest first",
        "SELECT distinct NomeMercado,Data from tbMovMercado Where Evento = ? order by "
        "NomeMercado,Data desc",
        {"compra mercado"}, "Dia|46366\nExtra|46366\nExtra|46360");
  // The stored "5,29" prints as 5.29, so ValorItem holds a number and the <> 0 test is numeric.
  linha("prices of one survey",
        "SELECT CodProd,ValorItem from tbMovMercado where ValorItem <> 0 and  NomeMercado = ? and  "
        "Data = ? and  Evento = ?",
        {"Extra", 46366, "Compra Mercado"}, "1|5.29");
  // CVDate turns the day number into a date, while Hora was stored from a time-only literal and
  // already keeps its hour.
  linha("cash register report with dates",
        "SELECT  CVDate(Data) as Data ,QtdItem as Qtd, DescProduto as Descrição, ValorItem as "
        "Valor,  "
        "Hora  FROM tbMovCaixa as Cxa Left join tbCadProdutos as Prd on Prd.CodProd = Cxa.CodProd",
        {}, "13/12/2026|4|Pão|2.5|30/12/1899 12:00:00");
  // Four items at 2.5 each give the total 10.
  linha("cash register summary",
        "SELECT  sum(QtdItem) as Qtd, DescProduto as Descrição, sum(QtdItem*ValorItem) as Total  "
        "FROM "
        "tbMovCaixa as Cxa Left join tbCadProdutos as Prd on Prd.CodProd = Cxa.CodProd  Group by "
        "DescProduto",
        {}, "4|Pão|10");
  // Contacts.
  linha("contacts by part of the name, any case and accents kept",
        "select Nome from tbCadAgenda where   Nome like ? Order by nome", {"%álv%"},
        "ÁLVARO 50%_x");
  // 'FAMÍLIA' matches the stored 'Família' without regard to case. The order puts the Á name
  // before Ana, so Á sorts with A: l comes before n.
  linha("contacts of a group compare without case",
        "SELECT Nome FROM tbCadAgenda WHERE Grupo = 'FAMÍLIA' ORDER BY Nome", {},
        "ÁLVARO 50%_x\nAna");
  // An unaccented 'Familia' matches nothing. The empty expectation and total 0 require that no row
  // at all comes back.
  linha("an accent is not ignored in equality",
        "SELECT Nome FROM tbCadAgenda WHERE Grupo = 'Familia'", {}, "", 0);
  // With ESCAPE '!', "!%" and "!_" stand for a literal percent and underscore, so only a name
  // containing "50%_" matches.
  linha("record finder with a literal percent and underscore",
        "select Nome,Grupo from tbCadAgenda WHERE TRUE  AND Nome like ? ESCAPE '!'", {"%50!%!_%"},
        "ÁLVARO 50%_x|Família");
  // Statements and reports.
  linha("statement report with an unnamed date column",
        "SELECT CVDate(Data), Valor, Descricao, NumChq, SaldoExtrato FROM tbExtratoCC WHERE Data  "
        "BETWEEN 46360 AND 46361 Order by Data,Seq",
        {},
        "04/12/2026|-100.00|Saque||0.00\n05/12/2026|-10.00|Tarifa||0.00\n05/12/"
        "2026|2500.00|Dep||0.00");
  // 1234.56 + 89.90 = 1324.46 for the category of codes 1 and 3, and 189.5 for code 8's category.
  linha(
      "expenses by category report",
      "SELECT MovDesp.AnoMes, Sum(MovDesp.ValorDespesa) AS Soma_Despesa, Categ.DescCategoria  FROM "
      "((tbMovDesp MovDesp  LEFT JOIN tbCadVuvovize CadDes ON MovDesp.CodDespesa = "
      "CadDes.CodDespesa) "
      " LEFT JOIN tbCategoriaDesp Categ ON CadDes.CodCategoria = Categ.CodCategoria)  Where "
      "(MovDesp.AnoMes)  BETWEEN '202612' AND '202612' GROUP BY "
      "MovDesp.AnoMes,Categ.DescCategoria ",
      {}, "202612|189.5|Carro\n202612|1324.46|Casa/Apto");
  // CVDate of a DataPgto of 0 still gives a date rather than Null, as the seventh column of the
  // first row shows.
  linha(
      "general expense report",
      "SELECT MovDesp.AnoMes, CadDesp.DescDespesa, MovDesp.ItemDesp, MovDesp.DespPrevista,CVDate( "
      "MovDesp.DiaVenc) as DiaVenc, MovDesp.ValorDespesa, CVDate(MovDesp.DataPgto) as DataPgto, "
      "Tipo.DescTipo, tbCategoriaDesp.DescCategoria  FROM ((tbMovDesp AS MovDesp LEFT JOIN "
      "tbTipoPgtoDesp AS Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize AS "
      "CadDesp "
      "ON MovDesp.CodDespesa = CadDesp.CodDespesa) LEFT JOIN tbCategoriaDesp ON "
      "CadDesp.CodCategoria "
      "= tbCategoriaDesp.CodCategoria  WHERE MovDesp.AnoMes='202612' ORDER BY MovDesp.CodDespesa, "
      "MovDesp.ItemDesp",
      {}, "202612|Condominio|1|true|10/12/2026|1.234,56|30/12/1899|Dinh/Transf|Casa/Apto", 4);
  // Dialect features.
  linha("a bare table name opens the whole table", "tbCategoriaDesp", {}, "1|Casa/Apto|true", 8);
  // TOP 2 becomes LIMIT 2, applied after the ORDER BY.
  linha("TOP becomes a limit",
        "SELECT TOP 2 DescCategoria FROM tbCategoriaDesp ORDER BY DescCategoria", {},
        "Carro\nCasa/Apto");
  // & joins text with a number, so code 1 prints as "1" inside the label.
  linha("bracketed names and & joins texts",
        "SELECT [DescTipo] & ' (' & [CodTipo] & ')' AS Rotulo FROM [tbTipoPgtoDesp] WHERE "
        "[CodTipo] = 1",
        {}, "Cartão Amex (1)");
  // The date literal is month first: #03/05/2007 ...# reads back with 05 as the day.
  linha("InStr and a date literal with time",
        "SELECT InStr('Divavod Eruroder', 'ERU') AS Pos, #03/05/2007 16:32:59# AS Quando", {},
        "9|05/03/2007 16:32:59");
  // Both expectations are fixed texts, so the row passes only if Date() and Now() return that same
  // instant in every run.
  linha("Date and Now follow the clock", "SELECT Date() AS Hoje, Now() AS Agora", {},
        "13/12/2026|13/12/2026 10:00:00");
  // "1.234,56" read as 1234.56, times 2, gives 2469.12.
  linha(
      "an amount text in arithmetic",
      "SELECT ValorDespesa * 2 AS Dobro FROM tbMovDesp WHERE AnoMes = '202612' AND CodDespesa = 1",
      {}, "2469.12");
  // The values come back as the stored texts, but they are chosen by numeric value. Compared as
  // text, "89,90" would win, since '8' sorts after '2' and '1'.
  linha("Max compares amount texts as numbers",
        "SELECT Max(ValorDespesa) AS Maior, Min(ValorDespesa) AS Menor FROM tbMovDesp WHERE "
        "AnoMes='202612'",
        {}, "1.234,56|-10.5");
  linha("Max of month keys stays a text", "SELECT Max(AnoMes) AS Ultimo FROM tbMovDesp", {},
        "202612");
  // The quotes and semicolon travel inside the parameter, so they reach the engine as a value and
  // the equality finds the line.
  linha("a value with quotes and a semicolon reads back as stored",
        "SELECT ObsMovimento FROM tbMovDesp WHERE ObsMovimento = ?", {"Apto 'A'; bloco \"B\""},
        "Apto 'A'; bloco \"B\"");
  // Users, access editor, catalogues, payroll tables, receipts and backups.
  linha("menu names for the access editor", "Select distinct (Nome_Menu) from systbNivelMenu", {},
        "", 43);
  // Eight categories exist. The later category insert uses code 9, one past this maximum.
  linha("next category code", "SELECT Max(CodCategoria) as CodCategoria From tbCategoriaDesp ", {},
        "8");
  // imgComprovante is Null because no receipt was stored for this line.
  linha("receipt archive of one line",
        "Select AnoMes,CodDespesa,ItemDesp,imgComprovante FROM tbMovDesp WHERE AnoMes = ? AND "
        "CodDespesa = 1 AND ItemDesp = 1",
        {"202612"}, "202612|1|1|Null");
  // A trailing semicolon is accepted, and the table-qualified star expands to all twelve columns.
  linha("month backup of the expense lines",
        "SELECT tbMovDesp.* FROM tbMovDesp WHERE AnoMes='202611';", {},
        "202611|1|1|46327|false|46336|1.100,00|46336|3||Null|Null", 2);
  // The accented group name is passed as a parameter. Two contacts match, and the Á name sorts
  // first.
  linha("contacts of a group for the export",
        "select * from tbCadAgenda where  Grupo = ?  Order by nome", {"Família"},
        "Família|ÁLVARO 50%_x|Null|Null|Null|Null|30000|Null|Null|Null|Null|Null|Null", 2);
  // Only one user exists before the insert below, so Nivel > 0 returns just that one.
  linha("users below the logged-in level",
        " Select Cod_Usu,Nome,Usuario From systbUsuario Where Nivel > ?", {0}, "1|K.R.|ZUQ");
  // Writes (last: they change the fixture).
  linha("statement range delete",
        "DELETE * from tbExtratoCC  WHERE Banco= 1 AND AgeConta= 123 AND Data  BETWEEN 46360 AND "
        "46360",
        {}, "linhas=1");
  // The quote and semicolon in the description travel as a parameter, and the amount is in plain
  // form with a dot.
  linha("statement line stored in plain form",
        "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
        "VALUES "
        "(?,?,?,?,?,?,?,?)",
        {"1", "123", "46370", "9", "-1234.50", "", "D'Ávila; \"x\"", "0.00"}, "linhas=1");
  // The plain-form amount sums to -1234.5; the %g formatting drops the trailing zero.
  linha("plain-form amounts sum with a decimal point",
        "SELECT Sum(Valor) AS Total, Descricao FROM tbExtratoCC WHERE Seq = 9 GROUP BY Descricao",
        {}, "-1234.5|D'Ávila; \"x\"");
  // Runs after the sum row, so the grouped form "-1.234,50" replaces the text only once it has
  // been summed. linhas=1 confirms the four-part key matched.
  linha(
      "statement line updated in grouped form",
      "Update tbExtratoCC SET  Valor =?, NumChq =?, Descricao =? WHERE Banco= 1 AND AgeConta= 123 "
      "AND Data= 46370 AND Seq= 9;",
      {"-1.234,50", "", "Outro"}, "linhas=1");
  // Writes 1 into a yes/no column; the next row shows it stored as -1.
  linha("any non-zero yes/no is stored as -1",
        "Update tbCategoriaDesp SET  DescCategoria ='Carro', CategoriaAtiva = 1 Where  "
        "CodCategoria=2",
        {}, "linhas=1");
  // All eight categories count as -1, category 2 included, after the update above.
  linha("yes/no reads back as -1",
        "SELECT count(*) AS n FROM tbCategoriaDesp WHERE CategoriaAtiva = -1", {}, "8");
  // A quoted grouped amount text is converted into a number as it goes into a number column.
  linha("a Brazilian amount text into a number column",
        "Insert INTO tbAplicacao ( AnoMes, CodAplicacao, Data, Valor, VlrAplicado, VlrResgatado) "
        "VALUES "
        "('202601',1,46023,'1.234,56','0','0')",
        {}, "linhas=1");
  // 1234.56 + 0.44 = 1235, so the stored value is numeric. Only the 202601 row, inserted just
  // above, is selected.
  linha("that amount is a number",
        "SELECT Valor + 0.44 AS v FROM tbAplicacao WHERE AnoMes = '202601'", {}, "1235");
  // Both 202612 fuel rows of vehicle 1 go, so two rows are affected, and the trailing semicolon is
  // accepted.
  linha("a month deleted with a trailing semicolon",
        "Delete * from tbConsumo WHERE AnoMes = '202612' AND CodVeiculo=1;", {}, "linhas=2");
  // The name with an apostrophe travels as a parameter. #12/25/1980# reads month first, and the
  // next row confirms it.
  linha("a user inserted with date literals",
        "Insert INTO systbusuario (Cod_Usu,Nivel,Nome,Usuario,senha,Sexo, tp_civil,dtNasc, "
        "UsuInativo,DataAtualizacao,UsuarioAtualizacao,DataCriacao) VALUES (2,5,?,?,?, 0, 1, "
        "#12/25/1980#, 0,#03/05/2007 16:32:59#,'KORVAL',#03/05/2007 16:32:59#)",
        {"O'Brien", "OBRIEN", ""}, "linhas=1");
  // dtNasc comes back as a date at midnight, so it prints without a time.
  linha("and reads back typed", "select Nome, dtNasc from systbUsuario Where Cod_Usu= 2", {},
        "O'Brien|25/12/1980");
  // The maximum is now 2 after the insert above.
  linha("highest code", "Select max(Cod_Usu) as CodMax from systbusuario", {}, "2");
  // A date literal with 00:00:00 is written here; the next row reads it back as a date only.
  linha("password change with the change date",
        "Update systbUsuario SET  Senha = ?,UsuarioAtualizacao = ?,DataAtualizacao = #12/13/2026 "
        "00:00:00# Where  Cod_Usu= ?",
        {"pbkdf2-sha256$1$c2Fs$aGFzaA==", "ROOT", 2}, "linhas=1");
  linha("the change date reads back", "select DataAtualizacao from systbUsuario where Cod_Usu = 2",
        {}, "13/12/2026");
  // True inside VALUES is stored as a yes/no value alongside the parameters.
  linha("a category inserted with True",
        "Insert INTO tbCategoriaDesp (CodCategoria,DescCategoria,CategoriaAtiva) VALUES (?,?,True)",
        {"9", "Pets"}, "linhas=1");
  // The amounts are typed as they appear on screen: "1.412,00" is 1412, "7,500" is 7.5 and
  // "908,850" is 908.85.
  linha("an INSS band written as shown on screen",
        "Insert INTO tbCadTabINSS (Data,SalContribDe,SalContribAte,Aliquota,ValorLimiteContrib) "
        "VALUES (46023,?,?,?,?)",
        {"0,00", "1.412,00", "7,500", "908,850"}, "linhas=1");
  // Reads the inserted band back, proving every on-screen text was stored as a number.
  linha("that band reads back as numbers", "select * from tbCadTabINSS Where Data= 46023", {},
        "46023|0|1412|7.5|908.85");
  // 202611 has one income line, the 5.000,00 receipt from the fixture.
  linha("a month of income removed for a restore",
        "Delete * FROM tbMovReceita WHERE AnoMes='202611';", {}, "linhas=1");
  // Removes the fixture's only trade by its code text.
  linha("a stock trade removed by its code", "Delete * from tbMovAcoes Where Codigo=?", {"A1"},
        "linhas=1");
}

// Runs one table row through the gateway. A null recordset means a write, checked by its affected
// count in "linhas=N" form; otherwise every row is read, printed with textoValor and compared as
// text.
void TstDialeto::conformidade() {
  QFETCH(QString, sql);
  QFETCH(QVariantList, valores);
  QFETCH(QString, esperado);
  QFETCH(int, total);
  auto r = a_->ctx->executa(sql, valores, false);
  // On failure the message shows the gateway's last message and the translated SQL, so a broken
  // row names the text that reached the engine.
  QVERIFY2(r.ok(), qPrintable(a_->ctx->dados().ultimaMensagem() + QStringLiteral(" / ") +
                              a_->ctx->dados().traducao(sql).sql));
  if (!r.rs) {
    QCOMPARE(QStringLiteral("linhas=%1").arg(qint64(r.linhas)), esperado);
    return;
  }
  QStringList linhas;
  // Cursor-style reading: Fim() is tested before each row is read, and MoveNext() advances after
  // it.
  for (; !r.rs->Fim(); r.rs->MoveNext()) {
    QStringList l;
    for (int c = 0; c < r.rs->quantidadeColunas(); ++c) l << textoValor(r.rs->campo(c));
    linhas << l.join(QLatin1Char('|'));
  }
  // An empty expectation yields zero listed rows instead of one empty row, which splitting an
  // empty string would give.
  const QStringList esperadas =
      esperado.isEmpty() ? QStringList() : esperado.split(QLatin1Char('\n'));
  // Uses total when one is given, otherwise the listed count. A row with total 43 and empty text
  // therefore checks only the size.
  QCOMPARE(linhas.size(), total >= 0 ? total : int(esperadas.size()));
  // mid compares only as many leading rows as were listed.
  QCOMPARE(linhas.mid(0, esperadas.size()), esperadas);
}

// Checks result metadata. An unnamed expression column is named by its own text, Max(Data) and
// Data are Double even though Data was inserted as text, and Valor is text of width 50.
void TstDialeto::nomesETiposDasColunas() {
  auto rs =
      a_->ctx->consulta(QStringLiteral("SELECT CVDate(Data), Valor, Max(Data) AS Ultima, Data FROM "
                                       "tbExtratoCC GROUP BY Data, Valor"));
  QVERIFY(rs);
  QCOMPARE(rs->coluna(0).nome, QStringLiteral("CVDate(Data)"));
  QCOMPARE(rs->coluna(0).tipo, TipoColuna::Data);
  QCOMPARE(rs->coluna(1).tipo, TipoColuna::Texto);
  QCOMPARE(rs->coluna(1).tamanho, 50);
  QCOMPARE(rs->coluna(2).tipo, TipoColuna::Double);
  QCOMPARE(rs->coluna(3).tipo, TipoColuna::Double);
  auto u = a_->ctx->consulta(QStringLiteral("SELECT * FROM systbUsuario"));
  // "DTNASC" finds the dtNasc column, so indiceColuna ignores case.
  QCOMPARE(u->coluna(u->indiceColuna(QStringLiteral("DTNASC"))).tipo, TipoColuna::Data);
  QCOMPARE(u->coluna(u->indiceColuna(QStringLiteral("Nivel"))).tipo, TipoColuna::Inteiro);
  auto m = a_->ctx->consulta(QStringLiteral("SELECT * FROM systbNivelMenu"));
  // The yes/no column reaches callers as a Bool, even though SQL comparisons use its stored -1.
  QCOMPARE(m->campo(QStringLiteral("AtivaSenha")).typeId(), int(QMetaType::Bool));
  // A field name with a qualifier resolves even though the query sets no alias. The first menu row
  // holds access level 10.
  QCOMPARE(m->campo(QStringLiteral("MNU.Nivel_Acesso")).toInt(), 10);
}

// Each pair is dialect text and the exact SQLite text expected from translation. They are compared
// as whole strings, so spacing matters.
void TstDialeto::traducao_data() {
  QTest::addColumn<QString>("jet");
  QTest::addColumn<QString>("sqlite");
  QTest::newRow("delete asterisco") << "Delete * from tbX where a = 1"
                                    << "Delete from tbX where a = 1";
  QTest::newRow("delete tabela ponto asterisco") << "DELETE tbX.* FROM tbX"
                                                 << "DELETE FROM tbX";
  QTest::newRow("verdadeiro e falso") << "WHERE a = True OR b = false"
                                      << "WHERE a = -1 OR b = 0";
  // The time becomes the fraction of a day: 16:32:59 is 59579 seconds, 59579 / 86400 ≈ 0.68957,
  // added to the day number 39146.
  QTest::newRow("data com hora") << "#03/05/2007 16:32:59#"
                                 << "39146.6895717593";
  QTest::newRow("colchetes") << "SELECT [Nome do Campo] FROM [t]"
                             << "SELECT \"Nome do Campo\" FROM \"t\"";
  QTest::newRow("texto entre aspas duplas") << "WHERE a = \"it's\""
                                            << "WHERE a = 'it''s'";
  QTest::newRow("top") << "SELECT TOP 5 a FROM t ORDER BY a;"
                       << "SELECT a FROM t ORDER BY a LIMIT 5";
  QTest::newRow("top em subconsulta") << "SELECT a FROM t WHERE a IN (SELECT TOP 1 b FROM u)"
                                      << "SELECT a FROM t WHERE a IN (SELECT b FROM u LIMIT 1 )";
  // The left operand of Mod goes through jet_num, and & becomes ||.
  QTest::newRow("mod e concatenacao") << "SELECT a Mod 2 & 'x' AS y"
                                      << "SELECT jet_num(a) % 2 || 'x' AS y";
  // Left( used as a function becomes jet_left, while the qualified column t.Date stays a column.
  QTest::newRow("coluna qualificada nao vira funcao")
      << "SELECT t.Date, Left(x, 2) AS l FROM t"
      << "SELECT t.Date, jet_left(x, 2) AS l FROM t";
  QTest::newRow("contagem com asterisco") << "SELECT count(*) AS n, t.* FROM t"
                                          << "SELECT count(*) AS n, t.* FROM t";
  // "- -" stays apart, so it never forms "--", which the rejection table treats as a comment.
  QTest::newRow("menos menos nao vira comentario") << "SELECT 1 - -1 AS n"
                                                   << "SELECT 1 - -1 AS n";
  // Two-argument max is the scalar form and stays as written.
  QTest::newRow("max de dois argumentos fica") << "SELECT max(a, b) AS m"
                                               << "SELECT max(a, b) AS m";
}

// Translation alone, with no engine; t.erro explains any failure.
void TstDialeto::traducao() {
  QFETCH(QString, jet);
  QFETCH(QString, sqlite);
  const TraducaoJet t = DialetoJet::traduz(jet);
  QVERIFY2(t.ok, qPrintable(t.erro));
  QCOMPARE(t.sql, sqlite);
}

// Each rejected text is paired with a phrase its error must contain.
void TstDialeto::recusas_data() {
  QTest::addColumn<QString>("jet");
  QTest::addColumn<QString>("motivo");
  QTest::newRow("dois comandos") << "DELETE FROM t; DROP TABLE u"
                                 << "Apenas um comando";
  QTest::newRow("comentario") << "SELECT a FROM t -- x"
                              << "Comentários";
  QTest::newRow("aspas abertas") << "SELECT 'abc FROM t"
                                 << "aspas";
  QTest::newRow("data impossivel") << "SELECT #13/45/2007#"
                                   << "Data inválida";
  QTest::newRow("top sem numero") << "SELECT TOP x a FROM t"
                                  << "TOP";
  // The engine would stop at the NUL and run "DELETE FROM t" alone.
  QTest::newRow("caractere nulo") << QStringLiteral("DELETE FROM t") + QChar(0) +
                                         QStringLiteral(" WHERE a = 1")
                                  << "caractere nulo";
  // What the fuzzer found: NULs before the statement made it empty.
  QTest::newRow("nulos antes do comando")
      << QString::fromUtf8(QByteArray("\0\0\0\0Delete * foTimeCInt(Where AnoMes=?", 38))
      << "caractere nulo";
  // What the fuzzer found: the engine takes "$Cod_Usu" for a third placeholder
  // where the statement counts two.
  QTest::newRow("nome com cifrão")
      << "select $Cod_Usu,Usuario,Nome,Nivel from systbusuario where Usuario = ? and  senha= ?"
      << "Caractere não aceito no comando SQL: $";
  // ":" and "@" are refused just like "$", each named in the error.
  QTest::newRow("dois-pontos") << "SELECT a FROM t WHERE b = :b"
                               << "Caractere não aceito no comando SQL: :";
  QTest::newRow("arroba") << "SELECT a FROM t WHERE b = @b"
                          << "Caractere não aceito no comando SQL: @";
  // What the fuzzer found: nothing but ";" was accepted as an empty statement.
  QTest::newRow("so ponto e virgula") << "; ;  ; " << "vazio";
  // Whitespace only is refused as empty, the same as bare semicolons.
  QTest::newRow("em branco") << " \t" << "vazio";
  // A numbered ?1 mixed with a plain ? is refused.
  QTest::newRow("parâmetro numerado") << "SELECT a FROM t WHERE b = ?1 AND c = ?"
                                      << "Parâmetro numerado";
}

// Checks each rejection at both levels: the translator must refuse it, and executa must then fail
// with exactly one recorded message that carries the same reason.
void TstDialeto::recusas() {
  QFETCH(QString, jet);
  QFETCH(QString, motivo);
  const TraducaoJet t = DialetoJet::traduz(jet);
  QVERIFY(!t.ok);
  QVERIFY2(t.erro.contains(motivo), qPrintable(t.erro));
  // Through the gateway: its message with the reason, no crash.
  a_->mensagens.limpa();
  auto r = a_->ctx->executa(jet, {}, true);
  QVERIFY(!r.ok());
  QCOMPARE(a_->mensagens.registros().size(), 1);
  // The message must begin with the gateway's fixed heading, then a line break and the code text.
  QVERIFY(a_->mensagens.ultimo().texto.startsWith(
      QStringLiteral("Divavod Eruroder [ZUQDllDA.ExecutaOperacaoADO]\n3000")));
  QVERIFY(a_->mensagens.ultimo().texto.contains(motivo));
}

// Each row gives a pair, the expected sign of comparaTextoJet(a, b) and whether a LIKE b.
void TstDialeto::colacaoELike_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("comparacao");
  QTest::addColumn<bool>("like");  // a LIKE b
  QTest::newRow("caixa") << "Março"
                         << "MARÇO" << 0 << true;
  QTest::newRow("acento conta") << "Marco"
                                << "Março" << -1 << false;
  // An accent sorts with its base letter: ã counts as a here, so "Ação" falls before "Acre" at the
  // third letter.
  QTest::newRow("acento ordena junto") << "Ação"
                                       << "Acre" << -1 << false;
  QTest::newRow("porcento") << "Condomínio"
                            << "%MÍN%" << 1 << true;
  QTest::newRow("sublinhado") << "abc"
                              << "a_c" << 1 << true;
  QTest::newRow("nao combina") << "abc"
                               << "a_d" << 1 << false;
}

// Reversing the arguments must flip the sign, so the function must return exactly -1, 0 or 1 for
// these rows.
void TstDialeto::colacaoELike() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(int, comparacao);
  QFETCH(bool, like);
  QCOMPARE(comparaTextoJet(a, b), comparacao);
  QCOMPARE(comparaTextoJet(b, a), -comparacao);
  QCOMPARE(combinaLikeJet(a, b), like);
}

// Texts and the number numeroDeTextoJet must read from them, or that it must refuse.
void TstDialeto::numeroDeTexto_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<double>("numero");
  QTest::addColumn<bool>("valido");
  QTest::newRow("brasileiro") << "1.234,56" << 1234.56 << true;
  QTest::newRow("simples com ponto") << "-1234.50" << -1234.5 << true;
  // Without a comma, the dot is the decimal point, so "1.234" is 1.234 rather than 1234.
  QTest::newRow("ponto sozinho eh decimal") << "1.234" << 1.234 << true;
  QTest::newRow("texto") << "abc" << 0.0 << false;
}

// n is an optional that is empty for an invalid text; its value is compared only when valid, and
// QCOMPARE compares doubles fuzzily.
void TstDialeto::numeroDeTexto() {
  QFETCH(QString, texto);
  QFETCH(double, numero);
  QFETCH(bool, valido);
  auto n = numeroDeTextoJet(texto);
  QCOMPARE(n.has_value(), valido);
  if (valido) QCOMPARE(*n, numero);
}

// Builds main on a QCoreApplication, so the test needs no GUI.
QTEST_GUILESS_MAIN(TstDialeto)
#include "tst_dialeto.moc"
