// The till as a person uses it: quantities typed beside the products, the
// received amount keyed in from the right (pasted text through the same
// rule), the sale saved with its receipt shown again by "Última Compra", the
// product list visited in the middle of a sale, and closing without a
// question.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "kit/PlanilhaZuq.h"
#include "kit/sysfrmMensagem.h"
#include "shopping/ui/frmMovCaixa.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  Fixture() {
    QVERIFY(amb.inicia());
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
    for (const auto& [cod, desc, valor] :
         {std::tuple{1, "Pastel", 5.0}, std::tuple{2, "Refrigerante", 3.5},
          std::tuple{3, "Café D'Ávila", 2.0}})
      amb.sql(QStringLiteral("INSERT INTO tbCadProdutos (CodProd, DescProduto, Valor) "
                             "VALUES (?, ?, ?)"),
              {cod, QString::fromUtf8(desc), valor});
  }
  // The stored sale lines: "code|day|product|price|quantity".
  QStringList vendas() {
    QStringList r;
    auto rs = amb.ctx->consulta(QStringLiteral(
        "SELECT Codigo, Data, CodProd, ValorItem, QtdItem FROM tbMovCaixa ORDER BY CodProd"));
    for (; rs && !rs->Fim(); rs->MoveNext()) {
      QStringList c;
      for (int i = 0; i < 5; ++i) c << rs->campo(i).toString();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
};

QStringList coluna(const PlanilhaZuq& g, int col) {
  QStringList r;
  for (int l = 1; l <= g.MaxRows(); ++l) r << g.texto(col, l);
  return r;
}

// Keys typed into the received box, one by one.
void teclasRecebido(frmMovCaixa& j, const QString& texto) {
  j.txtRecebido->setFocus();
  teclas(j.txtRecebido, texto);
  processa();
}

}  // namespace

class TstFrmMovCaixa : public QObject {
  Q_OBJECT
 private slots:
  void vendaDigitadaGravadaEReciboMostrado();
  void cadastroNoMeioDaVenda();
};

void TstFrmMovCaixa::vendaDigitadaGravadaEReciboMostrado() {
  Fixture f;
  f.amb.ctx->configuracoes().setValue(QStringLiteral("Caixa/Titulo"),
                                      QStringLiteral("Quermesse São José"));
  f.amb.ctx->configuracoes().setValue(QStringLiteral("Caixa/Site"),
                                      QStringLiteral("www.quermesse.org.br"));
  frmMovCaixa janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Quermesse São José"));
  QVERIFY(janela.lblSite->isVisible());
  QCOMPARE(janela.lblSite->text(), QStringLiteral("www.quermesse.org.br"));
  PlanilhaZuq& g = *janela.sprCaixa;
  QCOMPARE(coluna(g, 1), (QStringList{"Café D'Ávila", "Pastel", "Refrigerante"}));
  QCOMPARE(coluna(g, 2), (QStringList{"2,00", "5,00", "3,50"}));
  QCOMPARE(coluna(g, 3), (QStringList{"0", "0", "0"}));
  QVERIFY(!janela.lblSalvar->isEnabled());

  // Quantities: the lines, the total and the Save caption follow; 1000 and
  // -1 are refused.
  digitaCelula(g, 3, 2, QStringLiteral("2"));
  digitaCelula(g, 3, 3, QStringLiteral("1000"));
  digitaCelula(g, 3, 3, QStringLiteral("-1"));
  QCOMPARE(g.texto(3, 3), QStringLiteral("0"));
  digitaCelula(g, 3, 3, QStringLiteral("1"));
  QCOMPARE(coluna(g, 4), (QStringList{"0,00", "10,00", "3,50"}));
  QCOMPARE(janela.lblTotalPagar->text(), QStringLiteral("13,50"));
  QVERIFY(janela.lblSalvar->isEnabled());

  // Received: digits enter from the right; letters are dropped; 20,00 gives
  // 6,50 of change.
  teclasRecebido(janela, QStringLiteral("2"));
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("0,02"));
  teclasRecebido(janela, QStringLiteral("0x0"));
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("2,00"));
  QTest::keyClick(janela.txtRecebido, Qt::Key_Backspace);
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("2,0"));
  teclasRecebido(janela, QStringLiteral("00"));
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("20,00"));
  QCOMPARE(janela.lblTroco->text(), QStringLiteral("6,50"));
  gravaPng(janela, QStringLiteral("frmMovCaixa"));

  // The captions turn bold under the pointer and back over the background.
  QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(janela.lblUltCompra, &entra);
  QVERIFY(janela.lblUltCompra->font().bold());
  QVERIFY(!janela.lblSalvar->font().bold());
  QEvent sai(QEvent::Leave);
  QApplication::sendEvent(janela.lblUltCompra, &sai);
  QVERIFY(!janela.lblUltCompra->font().bold());

  // Saved: two lines of one sale, the till cleared, the receipt kept.
  QTest::mouseClick(janela.lblSalvar, Qt::LeftButton);
  processa();
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QCOMPARE(f.vendas(), (QStringList{"46369100000|46369|1|5|2", "46369100000|46369|2|3.5|1"}));
  QCOMPARE(coluna(g, 3), (QStringList{"0", "0", "0"}));
  QCOMPARE(janela.lblTotalPagar->text(), QStringLiteral("0,00"));
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("0,00"));
  QCOMPARE(janela.lblTroco->text(), QStringLiteral("0,00"));
  QVERIFY(!janela.lblSalvar->isEnabled());
  const QString recibo = QStringLiteral(
      "Total a Pagar: $ 13,50  -  Valor recebido: $ 20,00\r\n"
      "Troco...............: $ 6,50\r\n"
      "----------------------------------------------------------\r\n"
      "                      Itens Comprado\r\n"
      "2 x Pastel = $ 10,00\r\n"
      "1 x Refrigerante = $ 3,50\r\n");
  QCOMPARE(janela.lblExibeUltimaCompra->text(), recibo);

  QTest::mouseClick(janela.lblUltCompra, Qt::LeftButton);
  processa();
  sysfrmMensagem* m = janela.janelaMensagem();
  QVERIFY(m);
  QCOMPARE(m->lblTitulo->text(), QStringLiteral("Última Compra"));
  QVERIFY(m->lblMensagem->toPlainText().contains(QStringLiteral("2 x Pastel = $ 10,00")));
  m->close();
  processa();
  janela.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&janela));

  // Pasted text goes through the key rule: "abc5" into 0,00 gives 0,05.
  f.amb.areaTransferencia.defineTexto(QStringLiteral("abc5"));
  janela.txtRecebido->setFocus();
  janela.txtRecebido->end(false);
  QTest::keyClick(janela.txtRecebido, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(janela.txtRecebido->text(), QStringLiteral("0,05"));

  // A sale left on the till closes without a question.
  digitaCelula(g, 3, 1, QStringLiteral("3"));
  QVERIFY(janela.lblSalvar->isEnabled());
  QVERIFY(janela.close());
  QVERIFY(f.amb.mensagens.registros().isEmpty());
}

void TstFrmMovCaixa::cadastroNoMeioDaVenda() {
  Fixture f;
  frmMovCaixa janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Caixa"));
  QVERIFY(janela.lblSite->isHidden());
  PlanilhaZuq& g = *janela.sprCaixa;
  digitaCelula(g, 3, 2, QStringLiteral("2"));
  QCOMPARE(janela.lblTotalPagar->text(), QStringLiteral("10,00"));

  // In the product list the pastel goes up to 6,00 and a product is added.
  bool abriu = false;
  aoAbrirModal(&janela, [&](QWidget& modal) {
    abriu = modal.objectName() == QLatin1String("frmCadProduto");
    f.amb.sql(QStringLiteral("UPDATE tbCadProdutos SET Valor = 6 WHERE CodProd = 1"));
    f.amb.sql(QStringLiteral(
        "INSERT INTO tbCadProdutos (CodProd, DescProduto, Valor) VALUES (4, 'Bolo', 4)"));
    modal.close();
  });
  QTest::mouseClick(janela.lblNovoItem, Qt::LeftButton);
  processa();
  QVERIFY(abriu);
  QCOMPARE(coluna(g, 1), (QStringList{"Bolo", "Café D'Ávila", "Pastel", "Refrigerante"}));
  QCOMPARE(coluna(g, 3), (QStringList{"0", "0", "2", "0"}));
  QCOMPARE(janela.lblTotalPagar->text(), QStringLiteral("12,00"));
  QVERIFY(janela.lblSalvar->isEnabled());

  QTest::mouseClick(janela.lblCancelar, Qt::LeftButton);
  processa();
  QCOMPARE(janela.lblTotalPagar->text(), QStringLiteral("0,00"));
  QVERIFY(!janela.lblSalvar->isEnabled());
  QVERIFY(f.vendas().isEmpty());
}

QTEST_MAIN(TstFrmMovCaixa)
#include "tst_frmMovCaixa.moc"
