#pragma once
// The main window: a small borderless window with its own title strip (drag,
// roll up and down, minimise, close), the menu tree built from
// systbNivelMenu, the status label with the current user and the notice
// icons. A click on an entry checks the login and access level and opens the
// window or runs the function the row names (RegistroJanelas). The window
// hides while a window opened from it is open and comes back when that one
// closes, when a function returns, when access is refused, or from the
// notification-area icon (or, where there is no notification area, from its
// task-bar entry).
#include "kit/JanelaPrincipal.h"
#include "kit/RegistroJanelas.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QSystemTrayIcon;
class QTreeWidget;
class QTreeWidgetItem;
class QVariantAnimation;

namespace zuq {

class AberturaJanelas;
class ContextoSistema;
class sysfrmMensagem;

class sysfrmMenuZUQ : public QWidget, public JanelaPrincipal {
  Q_OBJECT

 public:
  sysfrmMenuZUQ(ContextoSistema& ctx, RegistroJanelas registro, QWidget* pai = nullptr);
  ~sysfrmMenuZUQ() override;

  // The load of the start-up: notification-area icon, menu tree, rolled up
  // at the saved place (or centred), status label, unrolled, on top.
  void Carrega_MDI();
  // Rebuilds the tree from systbNivelMenu.
  void CarregaMenuAcesso() override;
  // Opens the window or runs the function of a menu row.
  void AbreFormStoredProc(const QString& Objeto, const QString& TipoObjeto,
                          const QString& Nome_Menu);
  // The login window, modal, for a menu entry; true when a login succeeded.
  bool SolicitaLogin(const QString& NomeMenu);

  void RolaMenuParaBaixo();
  void RolaMenuParaCima();
  bool animando() const { return animando_; }
  bool enrolada() const;
  int alturaTotal() const { return alturaTotal_; }
  int alturaTitulo() const { return alturaTitulo_; }

  // The update check in the message window: shown with its lines when
  // bExibeTela, out of sight (only imgUpdateVersion shows) otherwise.
  void AtualizaVersao(bool bExibeTela);
  // The menu function "AtualizaVersao": says so when no address is set.
  void AtualizaVersaoPeloMenu();
  // The folder whose program an update replaces (the program's own; tests
  // give another).
  void definePastaPrograma(const QString& pasta) { pastaPrograma_ = pasta; }

  // The notices: true when there is something to tell; bExibe shows the list.
  bool VerificaAniversario(bool bExibe);
  bool VerificaVuvovizeVencida(bool bExibe);
  // Each activation shows or hides the notice icons.
  void Form_Activate();

  // The window opened from the menu under this name, if one is open.
  QWidget* janelaAberta(const QString& nome) const override;
  bool fechaJanelasAbertas() override;
  QTreeWidgetItem* noDoMenu(const QString& chave) const;
  QSystemTrayIcon* iconeBandeja() const { return bandeja_; }

  void restauraJanela() override;
  void defineBarraStatus(const QString& texto) override;
  bool abreJanela(const QString& nome) override;
  int abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                QVariantMap* retorno = nullptr) override;

  QWidget* Picture1;
  QLabel* lblTitulo;
  QLabel* lblMenu;
  QLabel* imgMenuRol;
  QLabel* lblMinimizar;
  QLabel* lblSair;
  QTreeWidget* lsvMenunew;
  QLabel* lblBarraDireita;
  QLabel* imgHelp;
  QLabel* imganiv;
  QLabel* ImgDesp;
  QLabel* imgUpdateVersion;

  // Roles of the tree items' data.
  static constexpr int PapelChave = Qt::UserRole;
  static constexpr int PapelTag = Qt::UserRole + 1;
  static constexpr int PapelImagem = Qt::UserRole + 2;

 signals:
  // The person closed the program (lblSair): every window opened from the
  // menu has closed.
  void encerrado();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void moveEvent(QMoveEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void montaControles();
  void posicionaControles();
  void posicionaNaTela();
  void lsvMenunew_Click(QTreeWidgetItem* item);
  void lblMenu_Click();
  void lblMinimizar_Click();
  void lblSair_Click();
  void imgHelp_Click();
  void imganiv_Click();
  void ImgDesp_Click();
  void escondeJanela();
  void naoEncontrado(const QString& objeto, int numero, const QString& descricao);
  void rola(int alturaFinal);
  void gravaPosicao();
  void mostraSentidoDoRolo();
  void negritoNoMenu(bool negrito);

  ContextoSistema& ctx_;
  AberturaJanelas* janelas_;
  QString pastaPrograma_;
  QPointer<sysfrmMensagem> mensagem_;
  QSystemTrayIcon* bandeja_ = nullptr;
  QVariantAnimation* animacao_;
  QTimer gravaPosicaoTimer_;
  int alturaTotal_ = 0;
  int alturaTitulo_ = 0;
  int alturaStatus_ = 0;
  bool animando_ = false;
  bool arrasteSistema_ = false;
  bool saindo_ = false;
};

}  // namespace zuq
