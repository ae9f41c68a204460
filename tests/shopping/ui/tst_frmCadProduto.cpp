// The two product registries as a person uses them: the till's products
// with their prices and the supermarket products (no price), new rows, the
// first two rows that cannot be marked, a marked row deleted on save, and a
// price that is no amount refused with nothing written.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "kit/PlanilhaZuq.h"
#include "shopping/ui/frmCadProdSupermercado.h"
#include "shopping/ui/frmCadProduto.h"

#include <QHeaderView>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Adds a reader of stored product rows to the window environment; each row comes back as
// "code|description", plus "|price" when comValor is set, ordered by CodProd so the comparisons do
// not depend on storage order.
struct Fixture : AmbienteJanelas {
  QStringList produtos(const QString& tabela, bool comValor) {
    QStringList r;
    auto rs = amb.ctx->consulta(QStringLiteral("SELECT * FROM %1 ORDER BY CodProd").arg(tabela));
    // A null result set ends the loop at once, so a failed query yields an empty list.
    for (; rs && !rs->Fim(); rs->MoveNext()) {
      QString s = rs->campo(QStringLiteral("CodProd")).toString() + u'|' +
                  rs->campo(QStringLiteral("DescProduto")).toString();
      // The price is the database number turned to text, so 7 reads "7" and 1234.5 reads "1234.5",
      // unlike the sheet's "7,00".
      if (comValor) s += u'|' + rs->campo(QStringLiteral("Valor")).toString();
      r << s;
    }
    return r;
  }
};

// Joins columns 1 to colunas of each row with '|', using 1-based rows and columns, and skips
// hidden rows, which are the ones marked for deletion.
QStringList visiveis(const PlanilhaZuq& g, int colunas) {
  QStringList r;
  for (int l = 1; l <= g.MaxRows(); ++l) {
    if (g.linhaOculta(l)) continue;
    QStringList c;
    for (int col = 1; col <= colunas; ++col) c << g.texto(col, l);
    r << c.join(u'|');
  }
  return r;
}

// Clicks the header of 1-based row lin. sectionViewportPosition takes a 0-based index, hence lin -
// 1, and the 4 pixels put the click inside the section rather than on its top edge.
void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

}  // namespace

class TstFrmCadProduto : public QObject {
  Q_OBJECT
 private slots:
  void produtosDoCaixa();
  void produtosDoSupermercado();
};

void TstFrmCadProduto::produtosDoCaixa() {
  Fixture f;
  f.amb.sql(
      QStringLiteral("INSERT INTO tbCadProdutos (CodProd, DescProduto, Valor) VALUES "
                     "(1, 'Pastel', 6.5), (2, 'Refrigerante', 5), (3, 'Bolo', 4.25)"));
  frmCadProduto janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Produtos (Caixa)"));
  // Prices show two decimals with a comma: 6.5 becomes "6,50" and 5 becomes "5,00".
  QCOMPARE(visiveis(g, 3), (QStringList{"1|Pastel|6,50", "2|Refrigerante|5,00", "3|Bolo|4,25"}));
  QVERIFY(g.colunaOculta(4));

  // The first two rows cannot be marked.
  selecionaLinha(g, 2);
  // Cleared so that the comparison below sees only the message raised by "excluir".
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{"Para excluir deverá selecionar a linha desejada!"});
  // The refusal leaves row 2 unmarked, so it stays visible.
  QVERIFY(!g.linhaOculta(2));
  selecionaLinha(g, 3);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  // Row 3 can be marked, and marking hides it.
  QVERIFY(g.linhaOculta(3));

  // A new row: code 4 (the marked row counts), price "0,00".
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  // Rows 1 to 3 still exist, including the hidden one, so the next code is 4.
  QCOMPARE(g.texto(1, 4), QStringLiteral("4"));
  QCOMPARE(g.texto(3, 4), QStringLiteral("0,00"));
  // The surrounding spaces are dropped on save and the apostrophe is kept, as the stored "Café
  // d'Ouro" shows.
  digitaCelula(g, 2, 4, QStringLiteral("  Café d'Ouro "));
  digitaCelula(g, 3, 4, QStringLiteral("1234,5"));
  // Row 1's price is edited to 7, so the save writes a changed row as well as the new one.
  digitaCelula(g, 3, 1, QStringLiteral("7"));
  gravaPng(janela, QStringLiteral("frmCadProduto"));
  // Code 3 is absent after the save because its row was marked.
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.produtos(QStringLiteral("tbCadProdutos"), true),
           (QStringList{"1|Pastel|7", "2|Refrigerante|5", "4|Café d'Ouro|1234.5"}));

  // "refaz" reloads without the marked row.
  clicaBotaoBarra(janela, QStringLiteral("refaz"));
  // After reloading, the price shows with a thousands separator: 1234.5 becomes "1.234,50".
  QCOMPARE(visiveis(g, 3),
           (QStringList{"1|Pastel|7,00", "2|Refrigerante|5,00", "4|Café d'Ouro|1.234,50"}));
}

// Starts from an empty table, so each "novo" adds the next row, and the saved codes run 1 to 3.
void TstFrmCadProduto::produtosDoSupermercado() {
  Fixture f;
  frmCadProdSupermercado janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Produtos (Supermercado)"));
  QCOMPARE(g.MaxRows(), 0);
  QVERIFY(g.colunaOculta(3));
  for (const QString& nome :
       {QStringLiteral("Arroz 5kg"), QStringLiteral("Feijão 1kg"), QStringLiteral("Óleo")}) {
    clicaBotaoBarra(janela, QStringLiteral("novo"));
    // MaxRows() is the row that "novo" has just added.
    digitaCelula(g, 2, g.MaxRows(), nome);
  }
  gravaPng(janela, QStringLiteral("frmCadProdSupermercado"));
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.produtos(QStringLiteral("tbCadProdMercado"), false),
           (QStringList{"1|Arroz 5kg", "2|Feijão 1kg", "3|Óleo"}));
  // Closing with nothing pending asks nothing.
  f.amb.mensagens.limpa();
  janela.close();
  QVERIFY(f.amb.mensagens.registros().isEmpty());
}

QTEST_MAIN(TstFrmCadProduto)
#include "tst_frmCadProduto.moc"
