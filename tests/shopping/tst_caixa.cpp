// The till: the received-amount box's key rule, the totals and change, the
// sale's identifier and receipt, the sale saved on a real database, and the
// two product registries.
#include "AmbienteTeste.h"
#include "shopping/CadastroProdutos.h"
#include "shopping/TeclaRecebido.h"
#include "shopping/VendaCaixa.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Lets QList<LinhaCaixa> be a column type of the data tables.
Q_DECLARE_METATYPE(zuq::LinhaCaixa)

class TstCaixa : public QObject {
  Q_OBJECT
 private slots:
  // Runs after each test function. Dropping the environment gives the next database test an empty
  // database at the same clock.
  void cleanup();

  void tecla_data();
  void tecla();
  void sequenciasDeTeclas();
  void colar_data();
  void colar();
  void totaisETroco_data();
  void totaisETroco();
  void quantidade_data();
  void quantidade();
  void identificador();
  void recibo();

  void planilhaDeProdutos();
  void gravaVenda();
  void vendaRecusadaOuFalha();
  void configuracao();
  void cadastroDeProdutos();
  void cadastroFalhaDesfazTudo();

 private:
  QStringList tabela(const QString& sql);
  AmbienteTeste* amb();
  // Made by amb() the first time a test needs it, and dropped by cleanup.
  std::unique_ptr<AmbienteTeste> a_;
};

namespace {

// The price is given in cents: 350 is 3,50.
LinhaCaixa item(int cod, const QString& nome, int centavos, int quantidade) {
  return {cod, nome, Moeda::deCentavos(centavos), quantidade};
}

}  // namespace

// The database is made only for the tests that use it.
AmbienteTeste* TstCaixa::amb() {
  if (a_) return a_.get();
  // 15/03/2007 14:30:05 is the moment from which the sale identifier 39156143005 comes.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 3, 15), QTime(14, 30, 5)));
  // Without a database no later step can run, so the whole run stops.
  if (!a_->inicia()) qFatal("o ambiente de teste não iniciou");
  return a_.get();
}

void TstCaixa::cleanup() { a_.reset(); }

// Turns a query into one string per row with the columns joined by '|'. A null result gives an
// empty list, and date-times read as dd/MM/yyyy HH:mm:ss, so a time stored alone shows on
// 30/12/1899.
QStringList TstCaixa::tabela(const QString& sql) {
  auto rs = amb()->ctx->consulta(sql);
  QStringList r;
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) {
    QStringList c;
    for (int j = 0; j < rs->quantidadeColunas(); ++j) {
      const QVariant v = rs->valor(i, j);
      c << (v.typeId() == QMetaType::QDateTime
                ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                : v.toString());
    }
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

void TstCaixa::tecla_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("selecionado");
  QTest::addColumn<QChar>("tecla");
  QTest::addColumn<QString>("depois");
  // passa: whether the key goes on to the box after the rule has run.
  QTest::addColumn<bool>("passa");
  const QChar bs(teclaBackspace), enter(teclaEnter), esc(teclaEscape);
  // Digits enter from the right. Up to two stay as typed, and the third turns the box into a value
  // with cents: "50" then '0' gives "5,00".
  QTest::newRow("primeiro digito") << "" << false << QChar('5') << "5" << true;
  QTest::newRow("segundo digito") << "5" << false << QChar('0') << "50" << true;
  QTest::newRow("terceiro vira centavos") << "50" << false << QChar('0') << "5,00" << true;
  QTest::newRow("zero com centavos") << "0,00" << false << QChar('5') << "0,05" << true;
  QTest::newRow("entra pela direita") << "0,05" << false << QChar('3') << "0,53" << true;
  // The thousands dot is put back on each key: 123456 cents plus '7' gives 1234567 cents,
  // "12.345,67".
  QTest::newRow("milhar") << "1.234,56" << false << QChar('7') << "12.345,67" << true;
  // Ten characters is the limit, and there a digit is refused and does not pass.
  QTest::newRow("dez caracteres param")
      << "123.456,78" << false << QChar('9') << "123.456,78" << false;
  // At the limit even Enter with everything selected does not pass.
  QTest::newRow("dez caracteres param o enter")
      << "123.456,78" << true << enter << "123.456,78" << false;
  // Backspace drops the last character without reformatting and does not pass; only on an empty
  // box does it pass.
  QTest::newRow("backspace apaga o ultimo") << "5,00" << false << bs << "5,0" << false;
  QTest::newRow("backspace nos dez") << "123.456,78" << false << bs << "123.456,7" << false;
  QTest::newRow("backspace na caixa vazia passa") << "" << false << bs << "" << true;
  // Enter and Escape pass only when the whole text is selected.
  QTest::newRow("enter com tudo selecionado") << "5,00" << true << enter << "5,00" << true;
  QTest::newRow("enter sem selecao") << "5,00" << false << enter << "5,00" << false;
  QTest::newRow("escape com tudo selecionado") << "5,00" << true << esc << "5,00" << true;
  QTest::newRow("escape sem selecao") << "5,00" << false << esc << "5,00" << false;
  QTest::newRow("letra") << "5,00" << false << QChar('a') << "5,00" << false;
  QTest::newRow("virgula") << "5" << false << QChar(',') << "5" << false;
  QTest::newRow("sinal") << "" << false << QChar('-') << "" << false;
  // A selected text of up to two characters is replaced by the digit. "5,00" selected is kept and
  // the digit is appended, giving 5003 cents, "50,03".
  QTest::newRow("digito troca a selecao curta") << "5" << true << QChar('3') << "3" << true;
  QTest::newRow("selecao longa nao importa") << "5,00" << true << QChar('3') << "50,03" << true;
}

void TstCaixa::tecla() {
  QFETCH(QString, texto);
  QFETCH(bool, selecionado);
  QFETCH(QChar, tecla);
  QFETCH(QString, depois);
  QFETCH(bool, passa);
  const ResultadoTecla r = TeclaRecebido(texto, selecionado, tecla);
  QCOMPARE(r.texto, depois);
  QCOMPARE(r.passa, passa);
}

void TstCaixa::sequenciasDeTeclas() {
  // Feeds the keys one at a time with nothing selected, '<' standing for Backspace, and returns
  // the text after each key.
  auto digita = [](QString texto, const QString& teclas) {
    QStringList passos;
    for (QChar c : teclas) {
      texto = TeclaRecebido(texto, false, c == u'<' ? QChar(teclaBackspace) : c).texto;
      passos << texto;
    }
    return passos;
  };
  QCOMPARE(digita(QString(), QStringLiteral("500")), (QStringList{"5", "50", "5,00"}));
  QCOMPARE(digita(QStringLiteral("0,00"), QStringLiteral("5")), QStringList{"0,05"});
  // After eight digits the box holds "123.456,78", ten characters, and the ninth is refused.
  QCOMPARE(digita(QString(), QStringLiteral("123456789")).last(), QStringLiteral("123.456,78"));
  // The box never holds more than 10 characters.
  for (const QString& t : digita(QString(), QStringLiteral("98765432109876")))
    QVERIFY(t.size() <= 10);
  // Once the box is empty, more Backspaces keep it empty.
  QCOMPARE(digita(QStringLiteral("5,00"), QStringLiteral("<<<<<")),
           (QStringList{"5,0", "5,", "5", "", ""}));
}

void TstCaixa::colar_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("selecionado");
  QTest::addColumn<QString>("colado");
  QTest::addColumn<QString>("depois");
  QTest::newRow("letras nao entram") << "0,00" << true << "abc"
                                     << "0,00";
  QTest::newRow("valor sobre a selecao") << "0,00" << true << "20,00"
                                         << "20,00";
  // Only digits are kept from the paste: "R$ 13,5" gives 135 cents, "1,35".
  QTest::newRow("na caixa vazia") << "" << false << "R$ 13,5"
                                  << "1,35";
  // A long paste stops at the ten-character limit, the same as typing it.
  QTest::newRow("longo para nos dez") << "" << false << "12345678901234"
                                      << "123.456,78";
  QTest::newRow("digito sobre selecao curta") << "5" << true << "7"
                                              << "7";
}

void TstCaixa::colar() {
  QFETCH(QString, texto);
  QFETCH(bool, selecionado);
  QFETCH(QString, colado);
  QFETCH(QString, depois);
  QCOMPARE(ColaRecebido(texto, selecionado, colado), depois);
  // Whatever is pasted, the change stays readable.
  QVERIFY(Moeda::deTexto(depois) || depois.isEmpty());
}

void TstCaixa::totaisETroco_data() {
  QTest::addColumn<QList<LinhaCaixa>>("linhas");
  QTest::addColumn<QString>("recebido");
  // The expected list is one formatted total per line with quantity, then the sale total, then the
  // change.
  QTest::addColumn<QStringList>("totais");  // line totals..., total, change
  const QList<LinhaCaixa> exemplo = {item(1, "Refrigerante", 500, 2), item(2, "Pastel", 350, 1)};
  // 2 × 5,00 + 1 × 3,50 = 13,50, and 20,00 − 13,50 = 6,50.
  QTest::newRow("exemplo") << exemplo << "20,00" << QStringList{"10,00", "3,50", "13,50", "6,50"};
  // "10" with no comma reads as 10,00, so 10,00 − 13,50 = -3,50.
  QTest::newRow("pouco recebido fica negativo")
      << exemplo << "10" << QStringList{"10,00", "3,50", "13,50", "-3,50"};
  QTest::newRow("um real ja da troco")
      << exemplo << "1,00" << QStringList{"10,00", "3,50", "13,50", "-12,50"};
  // Below 1,00 received, the change shows 0,00, as it does for an empty or unreadable box.
  QTest::newRow("abaixo de um real nao da troco")
      << exemplo << "0,99" << QStringList{"10,00", "3,50", "13,50", "0,00"};
  QTest::newRow("caixa vazia") << exemplo << "" << QStringList{"10,00", "3,50", "13,50", "0,00"};
  QTest::newRow("recebido ilegivel")
      << exemplo << "abc" << QStringList{"10,00", "3,50", "13,50", "0,00"};
  // With no quantity the line and the total are 0,00, and the whole amount received is the change.
  QTest::newRow("sem quantidades")
      << QList<LinhaCaixa>{item(1, "A", 500, 0)} << "20,00" << QStringList{"0,00", "0,00", "20,00"};
  // 55550 ten-thousandths is 5,5550. The line uses the price rounded to cents, 5,56, so 2 × 5,56 =
  // 11,12 rather than 11,11.
  QTest::newRow("preco como mostrado")
      << QList<LinhaCaixa>{{1, "A", Moeda::deDezMilesimos(55550), 2}} << "20,00"
      << QStringList{"11,12", "11,12", "8,88"};
}

void TstCaixa::totaisETroco() {
  QFETCH(QList<LinhaCaixa>, linhas);
  QFETCH(QString, recebido);
  QFETCH(QStringList, totais);
  const TotaisCaixa t = CalculaCaixa(linhas, recebido);
  QCOMPARE(t.textosLinhas + QStringList({t.textoTotal, t.textoTroco}), totais);
  // There is a sale exactly when the total is above zero.
  QCOMPARE(t.temVenda(), t.total > Moeda());
}

void TstCaixa::quantidade_data() {
  QTest::addColumn<QString>("texto");
  // A blank box is 0, outer spaces are ignored, and only whole numbers from 0 to 999 are accepted.
  QTest::addColumn<int>("quantidade");  // -1: refused
  QTest::newRow("vazia") << "" << 0;
  QTest::newRow("maxima") << "999" << 999;
  QTest::newRow("com brancos") << " 7 " << 7;
  QTest::newRow("acima") << "1000" << -1;
  QTest::newRow("negativa") << "-1" << -1;
  QTest::newRow("fracao") << "2,5" << -1;
}

void TstCaixa::quantidade() {
  QFETCH(QString, texto);
  QFETCH(int, quantidade);
  const auto q = quantidadeCaixa(texto);
  QCOMPARE(q ? *q : -1, quantidade);
}

void TstCaixa::identificador() {
  // The identifier is the day number that also lands in the Data column (39156) followed by hours,
  // minutes and seconds with two digits each. So 0:00:09 gives 000009 after 39083.
  QCOMPARE(IdentificadorVenda(QDateTime(QDate(2007, 3, 15), QTime(14, 30, 5))),
           QStringLiteral("39156143005"));
  QCOMPARE(IdentificadorVenda(QDateTime(QDate(2007, 1, 1), QTime(0, 0, 9))),
           QStringLiteral("39083000009"));
}

void TstCaixa::recibo() {
  // The line with quantity 0 is left out of the receipt, and the others keep their input order,
  // not their code order.
  const QList<LinhaCaixa> linhas = {item(2, "Pastel D'Ávila", 350, 1), item(3, "Água", 200, 0),
                                    item(1, "Refrigerante", 500, 2)};
  const TotaisCaixa t = CalculaCaixa(linhas, QStringLiteral("20,00"));
  QCOMPARE(ReciboVenda(linhas, t, QStringLiteral("20,00")),
           QStringLiteral("Total a Pagar: $ 13,50  -  Valor recebido: $ 20,00\r\n"
                          "Troco...............: $ 6,50\r\n"
                          "----------------------------------------------------------\r\n"
                          "                      Itens Comprado\r\n"
                          "1 x Pastel D'Ávila = $ 3,50\r\n"
                          "2 x Refrigerante = $ 10,00\r\n"));
}

void TstCaixa::planilhaDeProdutos() {
  // Rows go in by code, but the grid comes back in the order a reader sorts the names: Água,
  // pastel D'Ávila, Refrigerante. Every quantity starts at 0.
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (1, 'Refrigerante', 5)"));
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (2, 'pastel D''Ávila', 3.5)"));
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (3, 'Água', 2.005)"));
  const auto linhas = PreencherPlanilhaCaixa(*amb()->ctx);
  QCOMPARE(linhas.size(), 3);
  QCOMPARE(linhas[0].produto, QStringLiteral("Água"));
  QCOMPARE(linhas[1].produto, QStringLiteral("pastel D'Ávila"));
  QCOMPARE(linhas[1].valor, Moeda::deCentavos(350));
  QCOMPARE(linhas[2].codProd, 1);
  QCOMPARE(linhas[0].quantidade, 0);
}

// One clock reading stamps every line; the lines are stored together.
void TstCaixa::gravaVenda() {
  QList<LinhaCaixa> linhas = {item(2, "Pastel D'Ávila", 350, 1), item(3, "Água", 200, 0),
                              item(1, "Refrigerante", 500, 2)};
  VendaGravada venda;
  QString msg;
  QVERIFY(GravarVenda(*amb()->ctx, linhas, QStringLiteral("20,00"), &venda, &msg));
  QCOMPARE(venda.codigo, QStringLiteral("39156143005"));
  // Only the two lines with a quantity are counted and stored.
  QCOMPARE(venda.linhas, 2);
  QVERIFY(
      venda.recibo.startsWith(QStringLiteral("Total a Pagar: $ 13,50  -  Valor recebido: $ "
                                             "20,00\r\nTroco...............: $ 6,50\r\n")));
  QVERIFY(venda.recibo.endsWith(QStringLiteral("2 x Refrigerante = $ 10,00\r\n")));
  const QString consulta = QStringLiteral(
      "SELECT Codigo, Data, CodProd, ValorItem, QtdItem, Hora FROM tbMovCaixa "
      "ORDER BY CodProd");
  // Each row carries the same code, day and time. The price is stored as a number (5, 3.5), and
  // the time alone reads back on 30/12/1899.
  QCOMPARE(tabela(consulta), (QStringList{"39156143005|39156|1|5|2|30/12/1899 14:30:05",
                                          "39156143005|39156|2|3.5|1|30/12/1899 14:30:05"}));
  // A second sale in the same second shares the identifier.
  QVERIFY(
      GravarVenda(*amb()->ctx, {item(3, "Água", 200, 1)}, QStringLiteral("2,00"), &venda, &msg));
  QCOMPARE(venda.codigo, QStringLiteral("39156143005"));
  QCOMPARE(tabela(consulta).size(), 3);

  // A sale without quantities stores nothing; its receipt is the header.
  amb()->relogio.define(QDateTime(QDate(2007, 3, 15), QTime(15, 0)));
  QVERIFY(
      GravarVenda(*amb()->ctx, {item(3, "Água", 200, 0)}, QStringLiteral("0,00"), &venda, &msg));
  QCOMPARE(venda.linhas, 0);
  // The header is four CRLF lines: total, change, rule and title, with no item line.
  QCOMPARE(venda.recibo.count(QStringLiteral("\r\n")), 4);
  QCOMPARE(tabela(consulta).size(), 3);
}

void TstCaixa::vendaRecusadaOuFalha() {
  VendaGravada venda;
  QString msg;
  // A quantity of 1000 is refused before anything is written, and the message names the product
  // and the range.
  QVERIFY(!GravarVenda(*amb()->ctx, {item(1, "Refrigerante", 500, 1000)}, QStringLiteral("20,00"),
                       &venda, &msg));
  QCOMPARE(msg, QStringLiteral("Quantidade inválida para Refrigerante: 1000 (de 0 a 999)."));
  // A line the database refuses: nothing of the sale stays.
  QCOMPARE(sqlite3_exec(amb()->ctx->cnConexao->handle(),
                        "CREATE TRIGGER falha BEFORE INSERT ON tbMovCaixa WHEN NEW.CodProd = 9 "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  QVERIFY(!GravarVenda(*amb()->ctx, {item(1, "A", 500, 1), item(9, "B", 100, 1)},
                       QStringLiteral("20,00"), &venda, &msg));
  // A database failure leaves no message in msg and no receipt.
  QCOMPARE(msg, QString());
  QVERIFY(venda.recibo.isEmpty());
  QCOMPARE(tabela(QStringLiteral("SELECT * FROM tbMovCaixa")), QStringList());
}

void TstCaixa::configuracao() {
  // With nothing set, the title is "Caixa" and the site is empty. Each call reads Caixa/Titulo and
  // Caixa/Site again, so values set later appear on the next call.
  ConfiguracaoCaixa c = LeConfiguracaoCaixa(*amb()->ctx);
  QCOMPARE(c.titulo, QStringLiteral("Caixa"));
  QCOMPARE(c.site, QString());
  amb()->ctx->configuracoes().setValue(QStringLiteral("Caixa/Titulo"),
                                       QStringLiteral("Festa Junina"));
  amb()->ctx->configuracoes().setValue(QStringLiteral("Caixa/Site"),
                                       QStringLiteral("www.exemplo.org"));
  c = LeConfiguracaoCaixa(*amb()->ctx);
  QCOMPARE(c.titulo, QStringLiteral("Festa Junina"));
  QCOMPARE(c.site, QStringLiteral("www.exemplo.org"));
}

void TstCaixa::cadastroDeProdutos() {
  ContextoSistema& ctx = *amb()->ctx;
  // The same steps run on both registries. The supermarket one keeps no price, so its value reads
  // back empty.
  for (TabelaProdutos t : {TabelaProdutos::Caixa, TabelaProdutos::Mercado}) {
    QList<LinhaCadastroProduto> linhas = CarregaProdutos(ctx, t);
    QVERIFY(linhas.isEmpty());
    // On an empty list the next code is 1, and a new line starts at "0,00".
    QCOMPARE(novaLinhaProduto(linhas).codigo, QStringLiteral("1"));
    for (const QString& nome : {QStringLiteral(" Pastel D'Ávila "), QStringLiteral("Coxinha"),
                                QStringLiteral("Quentão"), QStringLiteral("Pipoca")}) {
      LinhaCadastroProduto l = novaLinhaProduto(linhas);
      QCOMPARE(l.valor, QStringLiteral("0,00"));
      l.descricao = nome;
      l.valor = QStringLiteral("1.234,5");
      linhas << l;
    }
    QString msg;
    QVERIFY(GravaProdutos(ctx, t, linhas, &msg));
    linhas = CarregaProdutos(ctx, t);
    QCOMPARE(linhas.size(), 4);
    QCOMPARE(linhas[0].descricao, QStringLiteral("Pastel D'Ávila"));
    // The description is saved trimmed, and "1.234,5" reads back as "1.234,50".
    QCOMPARE(linhas[0].valor, t == TabelaProdutos::Caixa ? QStringLiteral("1.234,50") : QString());

    // The highest code counts even when its row is marked for deletion.
    linhas[3].excluir = true;
    QCOMPARE(novaLinhaProduto(linhas).codigo, QStringLiteral("5"));
    linhas[1].descricao = QStringLiteral("Coxinha de frango");
    linhas[1].valor = QStringLiteral("6,5");
    // Saving drops the row marked for deletion and writes the changed description and price,
    // leaving three rows.
    QVERIFY(GravaProdutos(ctx, t, linhas, &msg));
    linhas = CarregaProdutos(ctx, t);
    QCOMPARE(linhas.size(), 3);
    QCOMPARE(linhas[1].descricao, QStringLiteral("Coxinha de frango"));
    if (t == TabelaProdutos::Caixa) QCOMPARE(linhas[1].valor, QStringLiteral("6,50"));

    // A price that does not read refuses the till's save; the supermarket
    // registry has no price.
    linhas[2].valor = QStringLiteral("abc");
    // An unreadable price fails only the till's save, and its message names the product's code and
    // the text.
    QCOMPARE(GravaProdutos(ctx, t, linhas, &msg), t == TabelaProdutos::Mercado);
    if (t == TabelaProdutos::Caixa)
      QCOMPARE(msg, QStringLiteral("Valor inválido no produto 3: abc"));
  }
  // Calls with 0 and 2 give the message asking for a row to be selected, and a call with 3 gives
  // an empty text.
  QCOMPARE(recusaExclusaoProduto(0),
           QStringLiteral("Para excluir deverá selecionar a linha desejada!"));
  QCOMPARE(recusaExclusaoProduto(2),
           QStringLiteral("Para excluir deverá selecionar a linha desejada!"));
  QCOMPARE(recusaExclusaoProduto(3), QString());
}

// A row the database refuses: the deletes and writes before it are undone.
void TstCaixa::cadastroFalhaDesfazTudo() {
  ContextoSistema& ctx = *amb()->ctx;
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (1, 'A', 1)"));
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (2, 'B', 2)"));
  amb()->sql(QStringLiteral("INSERT INTO tbCadProdutos VALUES (3, 'C', 3)"));
  // The trigger refuses only the new product 9. It is written after the change to row 1 and the
  // deletion of row 3, and both of those are undone with it.
  QCOMPARE(sqlite3_exec(ctx.cnConexao->handle(),
                        "CREATE TRIGGER falha BEFORE INSERT ON tbCadProdutos WHEN NEW.CodProd = 9 "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  QList<LinhaCadastroProduto> linhas = CarregaProdutos(ctx, TabelaProdutos::Caixa);
  linhas[0].descricao = QStringLiteral("Mudou");
  linhas[2].excluir = true;
  linhas << LinhaCadastroProduto{QStringLiteral("9"), QStringLiteral("Novo"),
                                 QStringLiteral("1,00"), false};
  QString msg;
  QVERIFY(!GravaProdutos(ctx, TabelaProdutos::Caixa, linhas, &msg));
  QCOMPARE(tabela(QStringLiteral("SELECT CodProd, DescProduto FROM tbCadProdutos ORDER BY "
                                 "CodProd")),
           (QStringList{"1|A", "2|B", "3|C"}));
}

QTEST_GUILESS_MAIN(TstCaixa)
#include "tst_caixa.moc"
