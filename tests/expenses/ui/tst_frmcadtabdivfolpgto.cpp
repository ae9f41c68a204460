// The miscellaneous payroll table: one row of four cells under a date.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/ui/frmCadTabDivFolPgto.h"
#include "util/DiaSerial.h"

#include <QDateEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Reads the table stored for a date and joins its cells with '|'; gives an empty string when
// nothing is stored under that date, which is how the refused save and the delete are checked.
QString linha(ContextoSistema& ctx, const QDate& d) {
  const auto t = leTabelaDiversas(ctx, DiaSerial::deData(d));
  return t ? celulasDiversas(*t).join(u'|') : QString();
}

// The four data cells sit on grid row 3, so a blank row reads "|||".
QString grade(const PlanilhaZuq& g) {
  return QStringList{g.texto(1, 3), g.texto(2, 3), g.texto(3, 3), g.texto(4, 3)}.join(u'|');
}

}  // namespace

class TstFrmCadTabDivFolPgto : public QObject {
  Q_OBJECT
 private slots:
  void tabelaDiversas();
};

void TstFrmCadTabDivFolPgto::tabelaDiversas() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  PrincipalTeste principal(*amb.ctx);
  frmCadTabDivFolPgto janela(*amb.ctx, &principal);
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprDiv;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro tabela Diversas"));
  QCOMPARE(g.texto(1, 1), QStringLiteral("Cadastros Diversos"));
  QCOMPARE(g.texto(2, 2), QStringLiteral("Qtd Depend."));
  // The latest date: 2024, with the official deduction per dependant.
  QCOMPARE(janela.dtDataMov->date(), QDate(2024, 1, 1));
  QCOMPARE(grade(g), QStringLiteral("8,00|2|189,59|3,50"));
  gravaPng(janela, QStringLiteral("frmCadTabDivFolPgto"));

  // A new date: blank cells stored as 0; a cell that is no number refused.
  QTest::mouseClick(janela.dtDataMov, Qt::LeftButton, {}, QPoint(12, 8));
  janela.dtDataMov->setDate(QDate(2027, 1, 1));
  processa();
  // A date with no stored table shows blank cells.
  QCOMPARE(grade(g), QStringLiteral("|||"));
  digitaCelula(g, 1, 3, QStringLiteral("8"), Qt::Key_Tab);
  digitaCelula(g, 2, 3, QStringLiteral("dois"), Qt::Key_Tab);
  amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(amb.mensagens.textos(), QStringList{"Valor inválido na linha 1, coluna 2: dois"});
  QVERIFY(linha(*amb.ctx, QDate(2027, 1, 1)).isEmpty());
  digitaCelula(g, 2, 3, QStringLiteral("3"), Qt::Key_Tab);
  digitaCelula(g, 3, 3, QStringLiteral("189,59"), Qt::Key_Tab);
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  // The blank fourth cell is stored as 0,00, and the typed 8 comes back formatted as 8,00.
  QCOMPARE(linha(*amb.ctx, QDate(2027, 1, 1)), QStringLiteral("8,00|3|189,59|0,00"));
  QCOMPARE(janela.dtDataMov->date(), QDate(2027, 1, 1));

  amb.mensagens.limpa();
  amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(amb.mensagens.textos(), QStringList{"Deseja excluir 01/01/2027 - Tabela Diversas ?"});
  QVERIFY(linha(*amb.ctx, QDate(2027, 1, 1)).isEmpty());
  // After the delete the latest remaining date, 2024, is shown again with its values.
  QCOMPARE(janela.dtDataMov->date(), QDate(2024, 1, 1));
  QCOMPARE(grade(g), QStringLiteral("8,00|2|189,59|3,50"));
}

QTEST_MAIN(TstFrmCadTabDivFolPgto)
#include "tst_frmcadtabdivfolpgto.moc"
