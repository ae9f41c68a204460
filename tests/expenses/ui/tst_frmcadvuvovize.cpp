// The expense registry: what differs from the single-record registry. No
// delete, the due day (digits, two at most), the list of active categories
// (highest code first, refilled after every new record), an expense whose
// category is inactive, and the checks in their order.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmCadVuvovize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Reads one stored expense back as "description|due day|category code|Sim or Não". It returns an
// empty string when the code has no row, so a save that was refused shows as isEmpty().
struct Fixture : AmbienteJanelas {
  QString despesa(int codigo) {
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT DescDespesa, DiaVenc, CodCategoria, DespesaAtiva FROM "
                       "tbCadVuvovize WHERE CodDespesa = ?"),
        {codigo});
    if (!rs || rs->Fim()) return {};
    return QStringLiteral("%1|%2|%3|%4")
        .arg(rs->campo(0).toString())
        .arg(rs->campo(1).toInt())
        .arg(rs->campo(2).toInt())
        .arg(rs->campo(3).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
  }
};

// Gives the combo's entries in display order, so a test can compare the whole category list, order
// included, in one QCOMPARE.
QStringList itens(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

}  // namespace

class TstFrmCadVuvovize : public QObject {
  Q_OBJECT
 private slots:
  void despesaComoUmaPessoaUsa();
  void categoriaInativa();
};

// Follows one session: the first screen, lookup of code 2, two refused saves, then code 30
// inserted and afterwards altered.
void TstFrmCadVuvovize::despesaComoUmaPessoaUsa() {
  Fixture f;
  frmCadVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Vuvovize"));
  QVERIFY(!acaoDaBarra(janela, "excluir"));
  QVERIFY(acaoDaBarra(janela, "localizar") && acaoDaBarra(janela, "sair"));
  // The window opens ready for a new record, with a code already offered and no category chosen.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("15"));
  QCOMPARE(itens(janela.cboCodCategoria),
           (QStringList{"Saúde", "Praia", "Outros", "Diversões", "Instruções", "Moto", "Carro",
                        "Casa/Apto"}));
  QCOMPARE(janela.cboCodCategoria->currentIndex(), -1);
  gravaPng(janela, QStringLiteral("frmCadVuvovize"));

  digita(janela.txtCodProd, QStringLiteral("2"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Convênio Medico"));
  QCOMPARE(janela.txtDiaVenc->text(), QStringLiteral("27"));
  QCOMPARE(janela.cboCodCategoria->currentText(), QStringLiteral("Saúde"));
  QVERIFY(janela.chkAtivo->isChecked());

  // The checks, in their order, each leaving the window as it was.
  digita(janela.txtCodProd, QStringLiteral("30"));
  f.amb.mensagens.limpa();
  digita(janela.txtDesc, QStringLiteral("Padaria São João"));
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  // "0x5a9" keeps only its first two digits, 0 and 5, so the field shows "05" and the save stores
  // the due day as 5.
  digita(janela.txtDiaVenc, QStringLiteral("0x5a9"));
  QCOMPARE(janela.txtDiaVenc->text(), QStringLiteral("05"));
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  // One message for each refused save, in order: the first save stops at the missing due day, the
  // second at the missing category. Neither writes code 30.
  QCOMPARE(f.amb.mensagens.textos(),
           (QStringList{"Informe o Dia do Vencimento", "Informe a Categoria"}));
  QVERIFY(f.despesa(30).isEmpty());

  QVERIFY(escolhe(janela.cboCodCategoria, QStringLiteral("Diversões")));
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Incluido com sucesso !"});
  QCOMPARE(f.despesa(30), QStringLiteral("Padaria São João|5|5|Sim"));
  // After an insert the window offers the next code and drops the category choice, so it can't
  // leak into the next record.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("31"));
  QCOMPARE(janela.cboCodCategoria->currentIndex(), -1);

  // Altered: another category, deactivated.
  digita(janela.txtCodProd, QStringLiteral("30"));
  QCOMPARE(janela.cboCodCategoria->currentText(), QStringLiteral("Diversões"));
  escolhe(janela.cboCodCategoria, QStringLiteral("Casa/Apto"));
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Alterado com sucesso !"});
  QCOMPARE(f.despesa(30), QStringLiteral("Padaria São João|5|1|Não"));
}

// The category of code 2 is deactivated after the list was filled. Loading code 2 must show no
// category, and saving must be refused instead of keeping or rewriting category 8.
void TstFrmCadVuvovize::categoriaInativa() {
  Fixture f;
  frmCadVuvovize janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  // Showing an expense of an active category first, so that a stale choice
  // would show.
  digita(janela.txtCodProd, QStringLiteral("1"));
  QCOMPARE(janela.cboCodCategoria->currentText(), QStringLiteral("Casa/Apto"));
  // "Saúde" deactivated meanwhile: the list is refilled by the next Novo.
  f.amb.sql(QStringLiteral("Update tbCategoriaDesp SET CategoriaAtiva = 0 Where CodCategoria = 8"));
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QVERIFY(!itens(janela.cboCodCategoria).contains(QStringLiteral("Saúde")));
  // Going through code 1 first means a combo that kept its last choice would still show
  // "Casa/Apto" here, and the check on the index would catch it.
  digita(janela.txtCodProd, QStringLiteral("1"));
  digita(janela.txtCodProd, QStringLiteral("2"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Convênio Medico"));
  QCOMPARE(janela.cboCodCategoria->currentIndex(), -1);
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe a Categoria"});
  // The refused save wrote nothing, so the stored row still points at the inactive category 8.
  QCOMPARE(f.despesa(2), QStringLiteral("Convênio Medico|27|8|Sim"));
}

QTEST_MAIN(TstFrmCadVuvovize)
#include "tst_frmcadvuvovize.moc"
