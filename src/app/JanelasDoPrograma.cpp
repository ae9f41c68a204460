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
#include "kit/sysfrmPeriodo.h"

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
  r.funcao(QStringLiteral("AtualizaVersao"), [](ContextoSistema&, QWidget* janela) {
    if (auto* menu = qobject_cast<sysfrmMenuZUQ*>(janela)) menu->AtualizaVersaoPeloMenu();
  });
}

}  // namespace zuq
