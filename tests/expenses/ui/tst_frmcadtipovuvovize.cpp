// The grid registry, told on the payment types as a person uses them: the
// catalogue by description, editing, ticking, new rows, rows marked for
// deletion, the Save button following the changes, "refaz", the close
// question, and a save the database refuses half-way (one transaction).
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmCadTipoVuvovize.h"
#include "kit/BarraFerramentasZuq.h"

#include <sqlcipher/sqlite3.h>
#include <QHeaderView>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture : AmbienteJanelas {
  // Every payment type as stored: "code description active", by code.
  QStringList tipos() {
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT CodTipo, DescTipo, TipoAtivo FROM tbTipoPgtoDesp ORDER BY CodTipo"));
    for (; rs && !rs->Fim(); rs->MoveNext())
      r << QStringLiteral("%1 %2 %3")
               .arg(rs->campo(0).toInt())
               .arg(rs->campo(1).toString())
               .arg(rs->campo(2).toBool() ? 1 : 0);
    return r;
  }
};

// The grid as shown: visible rows, "code|description|tick".
QStringList visiveis(const PlanilhaZuq& g) {
  QStringList r;
  for (int l = 1; l <= g.MaxRows(); ++l)
    if (!g.linhaOculta(l)) r << g.texto(1, l) + u'|' + g.texto(2, l) + u'|' + g.texto(3, l);
  return r;
}

// Clicks the row's number at the left, which selects the whole row.
void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

bool salvarHabilitado(QWidget& janela) { return acaoDaBarra(janela, "salvar")->isEnabled(); }

}  // namespace

class TstFrmCadTipoVuvovize : public QObject {
  Q_OBJECT
 private slots:
  void gradeComoUmaPessoaUsa();
  void refazEFechamento();
  void edicaoSemMudancaContaComoAlteracao();
  void gravacaoNumaTransacao();
};

void TstFrmCadTipoVuvovize::gradeComoUmaPessoaUsa() {
  Fixture f;
  frmCadTipoVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de tipo de despesas"));
  QVERIFY(acaoDaBarra(janela, "novo") && acaoDaBarra(janela, "excluir") &&
          acaoDaBarra(janela, "refaz") && !acaoDaBarra(janela, "sair"));
  // The seeded types by description; the mark column hidden; Save off.
  QCOMPARE(visiveis(g),
           (QStringList{"1|Cartão Amex|1", "2|Cartão Visa|1", "4|Cheque|1", "3|Dinh/Transf|1"}));
  QVERIFY(g.colunaOculta(4));
  QVERIFY(g.bloqueada(1, 1));
  QVERIFY(!salvarHabilitado(janela));
  gravaPng(janela, QStringLiteral("frmCadTipoVuvovize"));

  // A description typed, a tick cleared: the window is changed.
  digitaCelula(g, 2, 3, QStringLiteral("Cheque pré-datado"));
  QVERIFY(salvarHabilitado(janela));
  clicaCelula(g, 3, 4);
  QCOMPARE(g.texto(3, 4), QStringLiteral("0"));

  // Delete needs a row chosen.
  f.amb.mensagens.limpa();
  clicaCelula(g, 2, 2);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{"Para excluir deverá selecionar a linha desejada!"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  selecionaLinha(g, 2);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(g.linhaOculta(2));
  QCOMPARE(g.texto(4, 2), QStringLiteral("1"));

  // New rows: the next code over every row, ticked.
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(g.MaxRows(), 5);
  QCOMPARE(g.texto(1, 5), QStringLiteral("5"));
  QCOMPARE(g.texto(3, 5), QStringLiteral("1"));
  QCOMPARE(g.linhaAtiva(), 5);
  digitaCelula(g, 2, 5, QStringLiteral("Pix d'Ouro"));
  // The largest code marked for deletion still counts.
  selecionaLinha(g, 5);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(g.texto(1, 6), QStringLiteral("6"));
  digitaCelula(g, 2, 6, QStringLiteral("Boleto"));
  gravaPng(janela, QStringLiteral("frmCadTipoVuvovize-editado"));

  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.tipos(), (QStringList{"1 Cartão Amex 1", "3 Dinh/Transf 0", "4 Cheque pré-datado 1",
                                   "6 Boleto 1"}));
  QVERIFY(!salvarHabilitado(janela));
  // No message, and the grid is not reloaded: marked rows stay hidden.
  QVERIFY(f.amb.mensagens.registros().size() == 1);
  QCOMPARE(g.MaxRows(), 6);
  QVERIFY(g.linhaOculta(2) && g.linhaOculta(5));
}

void TstFrmCadTipoVuvovize::refazEFechamento() {
  Fixture f;
  frmCadTipoVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  digitaCelula(g, 2, 1, QStringLiteral("Amex Gold"));
  // "refaz" reloads without asking and drops the edits.
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("refaz"));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QCOMPARE(g.MaxRows(), 4);
  QCOMPARE(g.texto(2, 1), QStringLiteral("Cartão Amex"));
  QVERIFY(!salvarHabilitado(janela));

  // Closing with changes asks; No closes without saving.
  digitaCelula(g, 2, 1, QStringLiteral("Amex Gold"));
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  janela.close();
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QVERIFY(!janela.isVisible());
  QVERIFY(f.tipos().contains(QStringLiteral("1 Cartão Amex 1")));

  // Yes saves, then closes.
  frmCadTipoVuvovize outra(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(outra));
  digitaCelula(*outra.sprMoviment, 2, 1, QStringLiteral("Amex Gold"));
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  outra.close();
  QVERIFY(!outra.isVisible());
  QVERIFY(f.tipos().contains(QStringLiteral("1 Amex Gold 1")));
}

void TstFrmCadTipoVuvovize::edicaoSemMudancaContaComoAlteracao() {
  Fixture f;
  frmCadTipoVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  clicaCelula(g, 2, 1);
  QTest::keyClick(&g, Qt::Key_F2);
  processa();
  QVERIFY(g.editando());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  processa();
  QCOMPARE(g.texto(2, 1), QStringLiteral("Cartão Amex"));
  QVERIFY(salvarHabilitado(janela));
}

void TstFrmCadTipoVuvovize::gravacaoNumaTransacao() {
  Fixture f;
  // The write of code 3 is refused by the database.
  QCOMPARE(sqlite3_exec(f.amb.ctx->cnConexao->handle(),
                        "CREATE TEMP TRIGGER recusa BEFORE UPDATE ON tbTipoPgtoDesp WHEN "
                        "NEW.CodTipo = 3 BEGIN SELECT RAISE(ABORT, 'tipo bloqueado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  frmCadTipoVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  const QStringList antes = f.tipos();
  // Rows written before and after the refused one.
  digitaCelula(g, 2, 1, QStringLiteral("Amex Gold"));
  digitaCelula(g, 2, 4, QStringLiteral("Transferência"));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  digitaCelula(g, 2, 5, QStringLiteral("Pix"));
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  // Nothing written; the error box names the save; grid and state kept.
  QCOMPARE(f.tipos(), antes);
  const QStringList textos = f.amb.mensagens.textos();
  QCOMPARE(textos.size(), 2);
  QVERIFY(textos[1].startsWith(
      QStringLiteral("Cadastro de tipo de despesas [frmCadTipoVuvovize-Gravar]\n")));
  QVERIFY(textos[1].contains(QStringLiteral("tipo bloqueado")));
  QCOMPARE(g.texto(2, 1), QStringLiteral("Amex Gold"));
  QCOMPARE(g.MaxRows(), 5);
  QVERIFY(salvarHabilitado(janela));
}

QTEST_MAIN(TstFrmCadTipoVuvovize)
#include "tst_frmcadtipovuvovize.moc"
