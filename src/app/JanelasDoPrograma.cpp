// The windows and functions that menu rows may name. A new window is one
// line here (and its include); a name a row gives that is not here shows the
// "não encontrado" message.
#include "app/JanelasDoPrograma.h"
#include "access/ui/sysFrmAltSenha.h"
#include "access/ui/sysfrmAcessoMenu.h"
#include "access/ui/sysfrmSenha.h"
#include "access/ui/sysfrmUsuario.h"
#include "app/sysfrmMenuZUQ.h"
#include "contacts/ui/frmCadContato.h"
#include "contacts/ui/frmExportaContato.h"
#include "contacts/ui/frmImportContato.h"
#include "expenses/ui/AbaReceitasMes.h"
#include "expenses/ui/frmAddDesp.h"
#include "expenses/ui/frmCadCategoria.h"
#include "expenses/ui/frmCadReceitas.h"
#include "expenses/ui/frmCadTabDivFolPgto.h"
#include "expenses/ui/frmCadTabINSS.h"
#include "expenses/ui/frmCadTabIRF.h"
#include "expenses/ui/frmCadTipoVuvovize.h"
#include "expenses/ui/frmCadVuvovize.h"
#include "expenses/ui/frmGeraMovDesp.h"
#include "expenses/ui/frmMovDesp.h"
#include "expenses/ui/frmMovDespComprovante.h"
#include "investments/ui/frmCadAplicacao.h"
#include "investments/ui/frmCadTabCustodia.h"
#include "investments/ui/frmMovAcoes.h"
#include "investments/ui/frmMovAplicacao.h"
#include "kit/sysfrmPeriodo.h"
#include "shopping/ui/frmCadProdSupermercado.h"
#include "shopping/ui/frmCadProduto.h"
#include "shopping/ui/frmMovCaixa.h"
#include "shopping/ui/frmMovMercado.h"
#include "statements/DefinicaoRelatorio.h"
#include "statements/ui/FuncoesMenuExtratos.h"
#include "statements/ui/sysfrmSpreadDinamica.h"
#include "vehicles/ui/frmCadVeiculo.h"
#include "vehicles/ui/frmMovConsumo.h"

#include <QTabWidget>

namespace zuq {

void registraJanelasDoPrograma(RegistroJanelas& r) {
  r.janela<sysfrmSenha>(QStringLiteral("sysfrmSenha"));
  r.janela<sysfrmUsuario>(QStringLiteral("sysfrmUsuario"));
  r.janela<sysfrmAcessoMenu>(QStringLiteral("sysfrmAcessoMenu"));
  r.janela<sysFrmAltSenha>(QStringLiteral("sysFrmAltSenha"));
  r.janela<sysfrmPeriodo>(QStringLiteral("sysfrmPeriodo"));
  r.janela<frmCadContato>(QStringLiteral("frmCadContato"));
  r.janela<frmImportContato>(QStringLiteral("frmImportContato"));
  r.janela<frmExportaContato>(QStringLiteral("frmExportaContato"));
  r.janela<frmMovDesp>(QStringLiteral("frmMovDesp"));
  // Income once had a window and a menu row of its own; such a row opens the
  // month ledger on its income tab.
  r.apelido(QStringLiteral("frmMovReceita"), QStringLiteral("frmMovDesp"), [](QWidget* janela) {
    if (auto* j = qobject_cast<frmMovDesp*>(janela))
      j->sstabMovimentoDespRec->setCurrentWidget(j->abaReceitas);
  });
  r.funcao(QStringLiteral("AtualizaVersao"), [](ContextoSistema&, QWidget* janela) {
    if (auto* menu = qobject_cast<sysfrmMenuZUQ*>(janela)) menu->AtualizaVersaoPeloMenu();
  });
  r.janela<frmCadCategoria>(QStringLiteral("frmCadCategoria"));
  r.janela<frmCadVuvovize>(QStringLiteral("frmCadVuvovize"));
  r.janela<frmCadTipoVuvovize>(QStringLiteral("frmCadTipoVuvovize"));
  r.janela<frmCadReceitas>(QStringLiteral("frmCadReceitas"));
  r.janela<frmCadTabINSS>(QStringLiteral("frmCadTabINSS"));
  r.janela<frmCadTabIRF>(QStringLiteral("frmCadTabIRF"));
  r.janela<frmCadTabDivFolPgto>(QStringLiteral("frmCadTabDivFolPgto"));

  // Around the month ledger.
  r.janela<frmGeraMovDesp>(QStringLiteral("frmGeraMovDesp"));
  r.janela<frmAddDesp>(QStringLiteral("frmAddDesp"));
  r.janela<frmMovDespComprovante>(QStringLiteral("frmMovDespComprovante"));

  // Vehicles.
  r.janela<frmCadVeiculo>(QStringLiteral("frmCadVeiculo"));
  r.janela<frmMovConsumo>(QStringLiteral("frmMovConsumo"));

  // Shopping.
  r.janela<frmCadProduto>(QStringLiteral("frmCadProduto"));
  r.janela<frmCadProdSupermercado>(QStringLiteral("frmCadProdSupermercado"));
  r.janela<frmMovCaixa>(QStringLiteral("frmMovCaixa"));
  r.janela<frmMovMercado>(QStringLiteral("frmMovMercado"));

  // Investments.
  r.janela<frmCadAplicacao>(QStringLiteral("frmCadAplicacao"));
  r.janela<frmMovAplicacao>(QStringLiteral("frmMovAplicacao"));
  r.janela<frmCadTabCustodia>(QStringLiteral("frmCadTabCustodia"));
  r.janela<frmMovAcoes>(QStringLiteral("frmMovAcoes"));

  // Statements, reports and maintenance. The result sheet is one window,
  // the menu's copy, which every report fills again.
  r.janela<sysfrmSpreadDinamica>(QStringLiteral("sysfrmSpreadDinamica"));
  r.funcao(QStringLiteral("ImportaGravaExtratoCC_ofx"),
           &FuncoesMenuExtratos::ImportaGravaExtratoCC_ofx);
  for (const DefinicaoRelatorio& d : DefinicaoRelatorio::todos())
    r.funcao(d.funcao, [funcao = d.funcao](ContextoSistema& ctx, QWidget* janela) {
      FuncoesMenuExtratos::Relatorio(ctx, janela, funcao);
    });
  r.funcao(QStringLiteral("BackUPDB"), &FuncoesMenuExtratos::BackUPDB);
  r.funcao(QStringLiteral("CompactarDataBase_MDB"), &FuncoesMenuExtratos::CompactarDataBase_MDB);
  r.funcao(QStringLiteral("RestauraDB"), &FuncoesMenuExtratos::RestauraDB);
  // The "Restore" row has no object in the database: the program gives it one.
  r.funcaoDoMenu(QStringLiteral("mnuOperRest"), QStringLiteral("RestauraDB"));
}

}  // namespace zuq
