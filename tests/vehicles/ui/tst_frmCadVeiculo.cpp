// The vehicle registry as a person uses it: the seeded vehicle shown, a new
// vehicle with all its fields, an alteration, the checks, the delete that
// leaves the fill-ups, and the finder.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "kit/sysfrmLocalizar.h"
#include "vehicles/ui/frmCadVeiculo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Inherits the environment (amb) and the main window (principal) that each test builds afresh,
// seeded with vehicle 1.
struct Fixture : AmbienteJanelas {
  // The vehicle as stored: "desc|plate|renavam|made|model|chassis|active".
  QString veiculo(int codigo) {
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT DescVeiculo, Placa, Renavam, AnoFabricacao, AnoModelo, Chassi, "
                       "Ativo FROM tbCadVeiculo WHERE CodVeiculo = ?"),
        {codigo});
    // A missing result set or no row gives an empty string, which the tests use to detect a
    // deleted vehicle.
    if (!rs || rs->Fim()) return {};
    QStringList campos;
    for (int i = 0; i < 6; ++i) campos << rs->campo(i).toString();
    // The active flag is read as a bool, so any stored true value shows as "Sim".
    campos << (rs->campo(6).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    return campos.join(QLatin1Char('|'));
  }
};

}  // namespace

class TstFrmCadVeiculo : public QObject {
  Q_OBJECT
 private slots:
  void cadastroComoUmaPessoaUsa();
  void checagens();
  void exclusaoMantemAbastecimentos();
  void localizar();
};

void TstFrmCadVeiculo::cadastroComoUmaPessoaUsa() {
  Fixture f;
  frmCadVeiculo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Veículos"));
  // One seeded vehicle: a new record with code 2.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("2"));
  QVERIFY(janela.txtPlaca->text().isEmpty());

  // The seeded vehicle, typed and left.
  digita(janela.txtCodProd, QStringLiteral("1"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Veiculo 1"));
  QCOMPARE(janela.txtPlaca->text(), QStringLiteral("PLACA"));
  QCOMPARE(janela.txtRenavam->text(), QStringLiteral("RENAVAM"));
  QCOMPARE(janela.txtChassi->text(), QStringLiteral("CHASSI"));
  QCOMPARE(janela.txtAnoFabric->text(), QStringLiteral("2007"));
  QCOMPARE(janela.txtAnoModelo->text(), QStringLiteral("2007"));
  QVERIFY(janela.chkAtivo->isChecked());
  gravaPng(janela, QStringLiteral("frmCadVeiculo"));

  // A code not in use keeps the typed code and empties every field.
  digita(janela.txtCodProd, QStringLiteral("5"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("5"));
  QVERIFY(janela.txtDesc->text().isEmpty());
  QVERIFY(janela.txtPlaca->text().isEmpty());
  QVERIFY(janela.txtChassi->text().isEmpty());
  QVERIFY(!janela.chkAtivo->isChecked());

  // A new vehicle, texts trimmed, apostrophe kept.
  digita(janela.txtDesc, QStringLiteral("  Fusca D'Ouro "));
  digita(janela.txtPlaca, QStringLiteral("ABC-1234"));
  digita(janela.txtRenavam, QStringLiteral("00123456789"));
  digita(janela.txtAnoFabric, QStringLiteral("1974"));
  digita(janela.txtAnoModelo, QStringLiteral("1975"));
  digita(janela.txtChassi, QStringLiteral(" 9BWZZZ "));
  // The field was cleared above, so this click checks Ativo.
  clica(janela.chkAtivo);
  // Clearing the messages first means only this save's messages are compared.
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Incluido com sucesso !"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  // Description and chassis are stored trimmed, and the apostrophe is kept.
  QCOMPARE(f.veiculo(5), QStringLiteral("Fusca D'Ouro|ABC-1234|00123456789|1974|1975|9BWZZZ|Sim"));
  // Then a new record with the next code.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("6"));
  QVERIFY(janela.txtPlaca->text().isEmpty());

  // The seeded one altered.
  digita(janela.txtCodProd, QStringLiteral("1"));
  digita(janela.txtPlaca, QStringLiteral("XYZ9A99"));
  // Vehicle 1 was active, so the click stores "Não".
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Alterado com sucesso !"});
  QCOMPARE(f.veiculo(1), QStringLiteral("Veiculo 1|XYZ9A99|RENAVAM|2007|2007|CHASSI|Não"));
}

void TstFrmCadVeiculo::checagens() {
  Fixture f;
  frmCadVeiculo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtPlaca, QStringLiteral("AAA0000"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  // With code 2 and no description, the description is the check reported, with the critical icon.
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe a Descrição"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  // With the code cleared and a description typed, the missing code is what the save reports.
  janela.txtCodProd->clear();
  digita(janela.txtDesc, QStringLiteral("Moto"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe o Cód do Produto"});
  auto rs = f.amb.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbCadVeiculo"));
  // Neither refused save added a row.
  QCOMPARE(rs->campo(0).toInt(), 1);
  // Nothing typed was lost.
  QCOMPARE(janela.txtPlaca->text(), QStringLiteral("AAA0000"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Moto"));
}

void TstFrmCadVeiculo::exclusaoMantemAbastecimentos() {
  Fixture f;
  // A fill-up for vehicle 1, which must still be there after the delete.
  f.amb.sql(
      QStringLiteral("INSERT INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, "
                     "Posto, Hodometro) VALUES ('202612', 1, 46357, '180', 300, 30, 'Posto', "
                     "300)"));
  frmCadVeiculo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtCodProd, QStringLiteral("1"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));  // No is preselected
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 1 - Veiculo 1 ?"});
  // The unanswered confirmation counts as No, so the vehicle remains.
  QVERIFY(!f.veiculo(1).isEmpty());
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  // After Yes the vehicle row is gone, but the fill-up count stays at 1.
  QVERIFY(f.veiculo(1).isEmpty());
  auto rs = f.amb.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbConsumo"));
  QCOMPARE(rs->campo(0).toInt(), 1);
}

void TstFrmCadVeiculo::localizar() {
  Fixture f;
  f.amb.sql(
      QStringLiteral("Insert INTO tbCadVeiculo (CodVeiculo, DescVeiculo, Ativo) VALUES "
                     "(7, 'Caminhonete', 1)"));
  frmCadVeiculo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  // The handler runs when the finder opens modally. "cami" matches only "Caminhonete", and
  // double-clicking its row picks it.
  aoAbrirModal(this, [&](QWidget& modal) {
    auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
    QVERIFY(loc);
    digita(loc->txtLoc, QStringLiteral("cami"), false);
    clica(loc->cmdLocalizar);
    QCOMPARE(loc->lstLoc->topLevelItemCount(), 1);
    QTreeWidgetItem* item = loc->lstLoc->topLevelItem(0);
    cliqueDuplo(loc->lstLoc, loc->lstLoc->visualItemRect(item).center());
  });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  // The picked vehicle is loaded, and because it is stored active, the checkbox is checked.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("7"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Caminhonete"));
  QVERIFY(janela.chkAtivo->isChecked());
}

// The form is a widget, so a full application object is needed.
QTEST_MAIN(TstFrmCadVeiculo)
#include "tst_frmCadVeiculo.moc"
