// The income kinds: what differs from the grid registry. Kind 4 is never
// shown nor given as a new code, the first two rows can never be marked,
// and a new row shows "Crédito", which is what its save stores.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmCadReceitas.h"

#include <QHeaderView>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture : AmbienteJanelas {
  QStringList tipos() {
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT CodRec, DescRec, TipoRec FROM tbCadReceita ORDER BY CodRec"));
    for (; rs && !rs->Fim(); rs->MoveNext())
      r << QStringLiteral("%1 %2 %3")
               .arg(rs->campo(0).toInt())
               .arg(rs->campo(1).toString(), rs->campo(2).toString());
    return r;
  }
};

QStringList visiveis(const PlanilhaZuq& g) {
  QStringList r;
  for (int l = 1; l <= g.MaxRows(); ++l)
    if (!g.linhaOculta(l)) r << g.texto(1, l) + u'|' + g.texto(2, l) + u'|' + g.texto(3, l);
  return r;
}

void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

}  // namespace

class TstFrmCadReceitas : public QObject {
  Q_OBJECT
 private slots:
  void tiposSemoResgateEPrimeirasLinhasFixas();
  void novoCodigoNuncaE4();
};

void TstFrmCadReceitas::tiposSemoResgateEPrimeirasLinhasFixas() {
  Fixture f;
  frmCadReceitas janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Receitas"));
  QCOMPARE(visiveis(g),
           (QStringList{"3|Aplicação|Débito", "2|Créditos|Crédito", "1|Saldo C/C|Crédito"}));
  gravaPng(janela, QStringLiteral("frmCadReceitas"));

  for (int linha : {1, 2}) {
    f.amb.mensagens.limpa();
    selecionaLinha(g, linha);
    clicaBotaoBarra(janela, QStringLiteral("excluir"));
    QCOMPARE(f.amb.mensagens.textos(),
             QStringList{"Para excluir deverá selecionar a linha desejada!"});
    QVERIFY(!g.linhaOculta(linha));
  }
  selecionaLinha(g, 3);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(g.linhaOculta(3));

  // The new row: code 5 (4 belongs to "Resgates"), shown "Crédito".
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(g.texto(1, 4), QStringLiteral("5"));
  QCOMPARE(g.texto(3, 4), QStringLiteral("Crédito"));
  digitaCelula(g, 2, 4, QStringLiteral("Juros d'água"));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(g.texto(1, 5), QStringLiteral("6"));
  digitaCelula(g, 2, 5, QStringLiteral("Tarifas"));
  QVERIFY(g.entradaDaPessoa(3, 5, QString(), 1));  // "Débito" chosen from the list
  QCOMPARE(g.texto(3, 5), QStringLiteral("Débito"));
  gravaPng(janela, QStringLiteral("frmCadReceitas-editado"));
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.tipos(), (QStringList{"2 Créditos C", "3 Aplicação D", "4 Resgates C",
                                   "5 Juros d'água C", "6 Tarifas D"}));
}

void TstFrmCadReceitas::novoCodigoNuncaE4() {
  Fixture f;
  // "Resgates" gone from the table and the largest code 3: still never 4.
  f.amb.sql(QStringLiteral("Delete * from tbCadReceita Where CodRec = 4"));
  frmCadReceitas janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(janela.sprMoviment->texto(1, 4), QStringLiteral("5"));
}

QTEST_MAIN(TstFrmCadReceitas)
#include "tst_frmcadreceitas.moc"
