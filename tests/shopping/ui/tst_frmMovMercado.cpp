// The supermarket comparison as a person uses it: the stored columns with
// their dates, a supermarket column added, named (with an apostrophe), priced
// and saved, another survey date chosen, the question before another event
// is loaded (Yes saving the event the sheet was loaded for), and two columns
// of one supermarket and date refused.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/PlanilhaZuq.h"
#include "shopping/CotacaoMercadoBanco.h"
#include "shopping/ui/frmMovMercado.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  Fixture() {
    QVERIFY(amb.inicia());
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
    for (const auto& [cod, desc] :
         {std::pair{1, "Arroz"}, std::pair{2, "Feijão"}, std::pair{3, "Café D'Ávila"}})
      amb.sql(QStringLiteral("INSERT INTO tbCadProdMercado (CodProd, DescProduto) VALUES (?, ?)"),
              {cod, QString::fromUtf8(desc)});
    precos(QStringLiteral("Extra"), QStringLiteral("20/11/2026"), {{1, "4,00"}});
    precos(QStringLiteral("Extra"), QStringLiteral("01/12/2026"), {{1, "4,50"}});
    precos(QStringLiteral("Dia"), QStringLiteral("01/12/2026"), {{1, "4,20"}, {2, "7,00"}});
  }
  // One column of prices saved as the window saves it.
  void precos(const QString& mercado, const QString& data, const QList<QPair<int, QString>>& p) {
    CotacaoMercado c = CarregaCotacao(*amb.ctx, QStringLiteral("Compra Mercado"));
    c.mercados.clear();
    for (auto& produto : c.produtos) produto.precos.clear();
    adicionaMercado(c, {mercado, {data}, data});
    for (const auto& [cod, valor] : p)
      c.produtos[c.indiceProduto(cod)].precos[0] = *Moeda::deTexto(valor);
    QVERIFY(GravarCotacao(*amb.ctx, c));
  }
  // Stored prices: "event|supermarket|day|product|price", in order.
  QStringList gravados() {
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT Evento, NomeMercado, Data, CodProd, ValorItem FROM tbMovMercado "
                       "ORDER BY Evento, NomeMercado, Data, CodProd"));
    for (; rs && !rs->Fim(); rs->MoveNext()) {
      QStringList c;
      for (int i = 0; i < 5; ++i) c << rs->campo(i).toString();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
};

// A product row as shown: "best supermarket|best price|product|prices...".
QString produto(const PlanilhaZuq& g, int lin) {
  QStringList c;
  for (int col = 3; col <= g.MaxCols(); ++col) c << g.texto(col, lin);
  return c.join(QLatin1Char('|'));
}

QStringList produtos(const PlanilhaZuq& g) {
  QStringList r;
  for (int lin = 4; lin <= g.MaxRows(); ++lin) r << produto(g, lin);
  return r;
}

QStringList cabecalhos(const PlanilhaZuq& g) {
  QStringList r;
  for (int col = 6; col <= g.MaxCols(); ++col) r << g.texto(col, 1) + u'@' + g.texto(col, 2);
  return r;
}

// Opens the cell's drop-down and picks an item, as a person does.
void escolheNaLista(PlanilhaZuq& g, int col, int lin, int indice) {
  clicaCelula(g, col, lin);
  QTest::keyClick(&g, Qt::Key_F2);
  processa();
  QComboBox* lista = nullptr;
  for (QComboBox* c : g.viewport()->findChildren<QComboBox*>())
    if (c->isVisible()) lista = c;
  QVERIFY(lista);
  lista->setCurrentIndex(indice);
  emit lista->activated(indice);
  processa();
}

int linhaDe(const PlanilhaZuq& g, const QString& nome) {
  for (int lin = 4; lin <= g.MaxRows(); ++lin)
    if (g.texto(5, lin) == nome) return lin;
  return -1;
}

}  // namespace

class TstFrmMovMercado : public QObject {
  Q_OBJECT
 private slots:
  void colunaAdicionadaPrecificadaEGravada();
  void outroEventoEColunasRepetidas();
};

void TstFrmMovMercado::colunaAdicionadaPrecificadaEGravada() {
  Fixture f;
  frmMovMercado janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Compras Supermercado"));
  QCOMPARE(janela.cboEvento->currentText(), QStringLiteral("Compra Mercado"));
  QVERIFY(!janela.barra()->acao(QStringLiteral("excluir"))->isEnabled());
  QVERIFY(!janela.barra()->acao(QStringLiteral("salvar"))->isEnabled());
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(g.texto(3, 3), QStringLiteral("Estabelecimento"));
  QCOMPARE(g.texto(5, 3), QStringLiteral("Produto"));
  QCOMPARE(g.texto(3, 2), QStringLiteral("   Melhor     Preço"));
  QCOMPARE(g.texto(5, 1), QStringLiteral("Estabelecimento"));
  QCOMPARE(g.texto(5, 2), QStringLiteral("Data consulta"));
  QVERIFY(g.colunaOculta(1) && g.colunaOculta(2));
  // One column per supermarket, showing its newest date; the lowest price
  // above 0 wins; a product without a price sorts after the priced ones of
  // its name and shows nothing.
  QCOMPARE(cabecalhos(g), (QStringList{"Dia@01/12/2026", "Extra@01/12/2026"}));
  QCOMPARE(g.formato(7, 2).itens, (QStringList{"01/12/2026", "20/11/2026"}));
  QCOMPARE(produtos(g), (QStringList{"Dia|4,20|Arroz|4,20|4,50", "|0,00|Café D'Ávila|0,00|0,00",
                                     "Dia|7,00|Feijão|7,00|0,00"}));

  // Extra's older survey chosen: its prices of that date.
  escolheNaLista(g, 7, 2, 1);
  QCOMPARE(g.texto(7, 2), QStringLiteral("20/11/2026"));
  QCOMPARE(produto(g, 4), QStringLiteral("Extra|4,00|Arroz|4,20|4,00"));

  // A new supermarket: named (row 1 of the new column), priced.
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(g.MaxCols(), 8);
  QCOMPARE(g.texto(8, 2), QStringLiteral("13/12/2026"));
  QCOMPARE(g.colunaAtiva(), 8);
  QCOMPARE(g.linhaAtiva(), 1);
  QVERIFY(janela.barra()->acao(QStringLiteral("salvar"))->isEnabled());
  digitaCelula(g, 8, 1, QStringLiteral("D'Ávila Mercado"));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  digitaCelula(g, 8, linhaDe(g, QStringLiteral("Café D'Ávila")), QStringLiteral("9,9"));
  digitaCelula(g, 8, linhaDe(g, QStringLiteral("Arroz")), QStringLiteral("3,99"));
  QCOMPARE(produtos(g), (QStringList{"D'Ávila Mercado|3,99|Arroz|4,20|4,00|3,99",
                                     "D'Ávila Mercado|9,90|Café D'Ávila|0,00|0,00|9,90",
                                     "Dia|7,00|Feijão|7,00|0,00|0,00"}));
  gravaPng(janela, QStringLiteral("frmMovMercado"));

  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QVERIFY(!janela.alteracao().alterou());
  // Each column under its own supermarket and date; Extra's 20/11 rewritten
  // as it was, its 01/12 left alone.
  QCOMPARE(f.gravados(),
           (QStringList{"Compra Mercado|D'Ávila Mercado|46369|1|3.99",
                        "Compra Mercado|D'Ávila Mercado|46369|3|9.9",
                        "Compra Mercado|Dia|46357|1|4.2", "Compra Mercado|Dia|46357|2|7",
                        "Compra Mercado|Extra|46346|1|4", "Compra Mercado|Extra|46357|1|4.5"}));
  // Reloaded as stored: every supermarket at its newest date.
  QCOMPARE(g.MaxCols(), 8);
  QVERIFY(cabecalhos(g).contains(QStringLiteral("D'Ávila Mercado@13/12/2026")));
  QVERIFY(cabecalhos(g).contains(QStringLiteral("Extra@01/12/2026")));
  QCOMPARE(g.texto(3, linhaDe(g, QStringLiteral("Arroz"))), QStringLiteral("D'Ávila Mercado"));

  // A product registered through "Adicionar Produtos" shows at once.
  aoAbrirModal(&janela, [&](QWidget& modal) {
    if (modal.objectName() == QLatin1String("frmCadProdSupermercado"))
      f.amb.sql(QStringLiteral(
          "INSERT INTO tbCadProdMercado (CodProd, DescProduto) VALUES (4, 'Açúcar')"));
    modal.close();
  });
  clicaBotaoBarra(janela, QStringLiteral("add"));
  QCOMPARE(produto(g, linhaDe(g, QStringLiteral("Açúcar"))),
           QStringLiteral("|0,00|Açúcar|0,00|0,00|0,00"));
}

void TstFrmMovMercado::outroEventoEColunasRepetidas() {
  Fixture f;
  frmMovMercado janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  digitaCelula(g, 6, linhaDe(g, QStringLiteral("Feijão")), QStringLiteral("6,50"));
  QVERIFY(janela.alteracao().alterou());

  // Typing another event asks first; Yes saves the sheet under the event it
  // was loaded for, then the new event shows with no supermarket.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  digita(janela.cboEvento->lineEdit(), QStringLiteral("Natal"), false);
  QCOMPARE(f.amb.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QVERIFY(f.gravados().contains(QStringLiteral("Compra Mercado|Dia|46357|2|6.5")));
  QCOMPARE(janela.cotacao().evento, QStringLiteral("Natal"));
  QCOMPARE(g.MaxCols(), 5);
  QCOMPARE(produtos(g), (QStringList{"|0,00|Arroz", "|0,00|Café D'Ávila", "|0,00|Feijão"}));

  // Two columns of one supermarket and date: nothing is written.
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  digitaCelula(g, 6, 1, QStringLiteral("Extra"));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  digitaCelula(g, 7, 1, QStringLiteral("extra"));
  digitaCelula(g, 7, linhaDe(g, QStringLiteral("Arroz")), QStringLiteral("5"));
  const QStringList antes = f.gravados();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{QStringLiteral("Há duas colunas de Extra em 13/12/2026.")});
  QCOMPARE(f.gravados(), antes);
  QVERIFY(janela.alteracao().alterou());

  // A price in a column without a name is refused at once.
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  digitaCelula(g, 8, linhaDe(g, QStringLiteral("Feijão")), QStringLiteral("8"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{QStringLiteral("Nome estabelecimento inválido!")});
}

QTEST_MAIN(TstFrmMovMercado)
#include "tst_frmMovMercado.moc"
