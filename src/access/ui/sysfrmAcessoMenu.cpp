/*
 * Editor for the menu entries' access settings, one grid row per entry. CarregaForm loads the
 * level names into the Nível column's lists and calls Preencher, which reads the rows with
 * CarregaAcessoMenu and fills the grid while preenchendo_ silences the change handlers. Edits set
 * the change flag, and a change of parent rebuilds every row's parent list. Gravar reads the rows
 * back through linhasDaGrade and writes them with GravaAcessoMenu; chaves_ ties each shown name to
 * its stored key, and a completed close reloads the main window's menu.
 */
#include "access/ui/sysfrmAcessoMenu.h"

#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "services/ServicoMensagens.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace zuq {

namespace {

// 6250 twips high (417 pixels); wider than the 8685 twips (579 pixels) of
// old, so that the entries' texts show whole beside the other columns.
constexpr int Largura = 700;
// 6250 / 15 = 416.7, rounded to 417 pixels.
constexpr int Altura = 417;

}  // namespace

sysfrmAcessoMenu::sysfrmAcessoMenu(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("sysfrmAcessoMenu"), QStringLiteral("Acesso Menu")) {
  BarraFerramentasZuq* barra = criaBarra({});
  barra->adiciona(QStringLiteral("salvar"));
  barra->adiciona(QStringLiteral("refazer"), QStringLiteral("Refazer"), QStringLiteral("refaz"));
  barra->adiciona(QStringLiteral("sair"));
  barra->segueEstado(QStringLiteral("salvar"), alteracao());

  lblTitulo = new QLabel(QStringLiteral("Acesso Menu"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrito = lblTitulo->font();
  negrito.setBold(true);
  lblTitulo->setFont(negrito);
  lblTitulo->setAlignment(Qt::AlignCenter);

  sprDiv = new PlanilhaZuq(this);
  sprDiv->setObjectName(QStringLiteral("sprDiv"));
  sprDiv->defineColunas(6);
  const QStringList titulos = {QStringLiteral("Nome Menu"),      QStringLiteral("Descrição"),
                               QStringLiteral("Nível"),          QStringLiteral("Menu Pai"),
                               QStringLiteral("Solicita Senha"), QStringLiteral("Ativo")};
  // Row 0 is the header; grid columns run from 1 to 6.
  for (int c = 1; c <= 6; ++c) sprDiv->defineTexto(c, 0, titulos.at(c - 1));
  sprDiv->defineTipoTexto(ColNome, -1);
  sprDiv->defineBloqueada(ColNome, -1, true);
  sprDiv->defineTipoTexto(ColDescricao, -1, 50);
  sprDiv->defineTipoCaixa(ColSenha, -1);
  sprDiv->defineTipoCaixa(ColAtivo, -1);
  // The name column stays hidden but still holds each row's key for linhasDaGrade.
  sprDiv->ocultaColuna(ColNome, true);
  // Header sections count from 0 while grid columns count from 1, hence ColDescricao - 1.
  sprDiv->horizontalHeader()->setSectionResizeMode(ColDescricao - 1, QHeaderView::Stretch);
  sprDiv->defineLarguraColuna(ColNivel, 124);
  sprDiv->defineLarguraColuna(ColPai, 150);
  sprDiv->defineLarguraColuna(ColSenha, 100);
  sprDiv->defineLarguraColuna(ColAtivo, 50);
  // Ignored while code fills the grid; a new parent changes which entries sit below which, so all
  // parent lists are rebuilt.
  connect(sprDiv, &PlanilhaZuq::Change, this, [this](int col, int) {
    if (preenchendo_) return;
    Alterado(true);
    if (col == ColPai) atualizaListasDePais();
  });
  connect(sprDiv, &PlanilhaZuq::Click, this, [this](int, int lin) {
    // Clicks on the header row (0) do not count as a change.
    if (!preenchendo_ && lin >= 1) Alterado(true);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(8, 6, 8, 8);
  corpo->setSpacing(4);
  corpo->addWidget(lblTitulo);
  corpo->addWidget(sprDiv, 1);
  layout->addLayout(corpo, 1);

  setMinimumSize(420, 260);
  resize(Largura, Altura);
  CarregaForm();
}

void sysfrmAcessoMenu::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Centred only on shows the program asks for, not when the window system shows it again, e.g.
  // after a restore.
  if (!evento->spontaneous()) zuqFormCentraliza(*this);
}

void sysfrmAcessoMenu::CarregaForm() {
  CursorEspera espera;
  // The flag is cleared first so Preencher's save question does not stand in the way of the first
  // load.
  alteracao().limpa();
  niveis_ = NomesNiveisAcesso(ctx());
  sprDiv->defineTipoLista(ColNivel, -1, niveis_.join(QLatin1Char('\t')));
  Preencher();
}

void sysfrmAcessoMenu::Preencher() {
  // The save question comes first; a false answer leaves the grid as it is.
  if (!VerificaAlteracao()) return;
  bool ok = true;
  QList<LinhaAcessoMenu> linhas;
  {
    CursorEspera espera;
    linhas = CarregaAcessoMenu(ctx(), &ok);
  }
  // On a read error the grid keeps its old rows and the database's last error is shown.
  if (!ok) {
    mostraErro(QStringLiteral("Preencher"), qint64(ctx().dados().ultimoErro()),
               ctx().dados().ultimaMensagem());
    return;
  }
  preenchendo_ = true;
  chaves_.clear();
  // Down to 0 and then up, so no old row's cells survive.
  sprDiv->defineLinhas(0);
  sprDiv->defineLinhas(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaAcessoMenu& l = linhas.at(i);
    const int lin = i + 1;
    chaves_.insert(l.NomeMenu, l.chave);
    sprDiv->defineTexto(ColNome, lin, l.NomeMenu);
    sprDiv->defineTexto(ColDescricao, lin, l.Descricao);
    sprDiv->defineTexto(ColNivel, lin, l.Nivel);
    sprDiv->defineTexto(ColPai, lin, l.MenuPai);
    sprDiv->defineTexto(ColSenha, lin, l.SolicitaSenha ? QStringLiteral("1") : QStringLiteral("0"));
    sprDiv->defineTexto(ColAtivo, lin, l.Ativo ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // Parent lists are built only once every row is in place, since each depends on all the others.
  atualizaListasDePais();
  preenchendo_ = false;
  Alterado(false);
}

// Each row offers as parent the entries that are not below it, as the grid
// stands now.
void sysfrmAcessoMenu::atualizaListasDePais() {
  const QList<LinhaAcessoMenu> linhas = linhasDaGrade();
  // Kept and restored, not reset to false, because Preencher calls this while it already holds the
  // flag.
  const bool antes = preenchendo_;
  preenchendo_ = true;
  for (int i = 0; i < linhas.size(); ++i) {
    // The chosen parent is read first and written back once the row's list is replaced.
    const QString texto = sprDiv->texto(ColPai, i + 1);
    sprDiv->defineTipoLista(ColPai, i + 1, PaisPossiveis(linhas, i).join(QLatin1Char('\t')));
    sprDiv->defineTexto(ColPai, i + 1, texto);
  }
  preenchendo_ = antes;
}

QList<LinhaAcessoMenu> sysfrmAcessoMenu::linhasDaGrade() const {
  QList<LinhaAcessoMenu> linhas;
  for (int lin = 1; lin <= sprDiv->MaxRows(); ++lin) {
    LinhaAcessoMenu l;
    l.NomeMenu = sprDiv->texto(ColNome, lin).trimmed();
    // A name not in chaves_ is its own key.
    l.chave = chaves_.value(l.NomeMenu, l.NomeMenu);
    l.Descricao = sprDiv->texto(ColDescricao, lin).trimmed();
    l.Nivel = sprDiv->texto(ColNivel, lin);
    l.MenuPai = sprDiv->texto(ColPai, lin).trimmed();
    l.SolicitaSenha = sprDiv->texto(ColSenha, lin) == QLatin1String("1");
    l.Ativo = sprDiv->texto(ColAtivo, lin) == QLatin1String("1");
    linhas.append(l);
  }
  return linhas;
}

void sysfrmAcessoMenu::Alterado(bool alterou) { alteracao().define(alterou); }

bool sysfrmAcessoMenu::Gravar() {
  if (sprDiv->editando()) sprDiv->setFocus();  // an open cell editor hands in its value
  ResultadoAcessoMenu r;
  {
    CursorEspera espera;
    r = GravaAcessoMenu(ctx(), linhasDaGrade());
  }
  if (!r.recusa.isEmpty()) {
    // r.linha counts rows from 0; the grid's data rows start at 1.
    if (r.linha >= 0) sprDiv->defineCelulaAtiva(ColDescricao, r.linha + 1);
    ctx().mensagens().critico(r.recusa, windowTitle());
    return false;
  }
  if (!r.gravou) {
    mostraErro(QStringLiteral("Gravar"), r.erro, r.descricao);
    return false;
  }
  Alterado(false);
  return true;
}

void sysfrmAcessoMenu::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("refazer"))
    Preencher();
  else
    JanelaZuq::botaoBarra(chave);
}

void sysfrmAcessoMenu::closeEvent(QCloseEvent* evento) {
  JanelaZuq::closeEvent(evento);
  // Only when the close went through; the menu tree is rebuilt so the saved settings take effect.
  if (evento->isAccepted() && principal()) principal()->CarregaMenuAcesso();
}

}  // namespace zuq
