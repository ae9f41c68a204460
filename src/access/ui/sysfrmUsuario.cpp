/*
 * Edits the user records. The constructor builds the widgets, and CarregaForm fills the level and
 * civil-status combos, empties the form and lists the users. Picking from or typing in the user
 * combo goes through Preencher and imgcboUsu_LostFocus. They either load a saved user with
 * PreencherUsuario or start a new one, shown as a placeholder item keyed ChaveNovoUsuario.
 * codigoCarregado_ and loginCarregado_ record whose data the fields hold. carregando_ stops
 * code-driven widget signals from marking alteracao(). Leaving unsaved edits first goes through
 * VerificaAlteracao.
 */
#include "access/ui/sysfrmUsuario.h"

#include "access/CadastroUsuario.h"
#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/IconesZuq.h"
#include "kit/sysfrmLocalizar.h"
#include "services/ServicoMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace zuq {

namespace {

// 8445 x 5160 twips.
constexpr int Largura = 563;
// Both sizes are lower bounds: montaControles fixes the window at the larger of these and the
// layout's size hint.
constexpr int Altura = 344;

// The date picker's "no date": its lowest value, shown blank.
const QDate SemData(1900, 1, 1);

// Reads a combo item's key as a whole number. Surrounding blanks are ignored, and anything that is
// not a number, including an item with no data, gives 0: " 42 " gives 42, "abc" gives 0.
qint64 valorDaChave(const QVariant& dado) {
  bool ok = false;
  const qint64 v = dado.toString().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

// The flags give a dialog frame with a title and a close button only. CarregaForm runs last
// because it needs every control built.
sysfrmUsuario::sysfrmUsuario(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("sysfrmUsuario"),
                QStringLiteral("Cadastro de Usuários")) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  montaControles();
  CarregaForm();
}

// Every box made here marks the form changed on textEdited, which fires for typing but not for
// setText, so filling the boxes from code does not mark it.
QLineEdit* sysfrmUsuario::caixaTexto(const QString& nome, int tamanho) {
  auto* c = new QLineEdit(this);
  c->setObjectName(nome);
  c->setMaxLength(tamanho);
  connect(c, &QLineEdit::textEdited, this, &sysfrmUsuario::marcaAlteracao);
  return c;
}

// Telephone, fax and postal code boxes take digits and the usual marks.
QLineEdit* sysfrmUsuario::caixaTelefone(const QString& nome) {
  // The validator accepts digits, parentheses, plus, minus, dot and space in any order, including
  // an empty box, up to 20 characters.
  QLineEdit* c = caixaTexto(nome, 20);
  c->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([0-9()+\-. ]*)")), c));
  return c;
}

void sysfrmUsuario::montaControles() {
  BarraFerramentasZuq* barra =
      criaBarra({QStringLiteral("novo"), QStringLiteral("salvar"), QStringLiteral("excluir"),
                 QStringLiteral("localizar"), QStringLiteral("sair")});

  imgcboUsu = new QComboBox(this);
  imgcboUsu->setObjectName(QStringLiteral("imgcboUsu"));
  imgcboUsu->setEditable(true);
  // NoInsert keeps Enter from adding the typed name as a list item; the code adds the new-user
  // placeholder itself.
  imgcboUsu->setInsertPolicy(QComboBox::NoInsert);
  // A typed name stays as typed: no completion from the names in the list.
  imgcboUsu->setCompleter(nullptr);
  imgcboUsu->lineEdit()->setMaxLength(50);
  // The filter catches focus entering and leaving the combo; see eventFilter.
  imgcboUsu->installEventFilter(this);
  // activated fires only for a choice made by the person, so selections made in code never reload
  // a user through this slot.
  connect(imgcboUsu, &QComboBox::activated, this, &sysfrmUsuario::imgcboUsu_Click);
  // Enter in the combo's text counts as leaving it, so a typed name is handled at once.
  connect(imgcboUsu->lineEdit(), &QLineEdit::returnPressed, this,
          &sysfrmUsuario::imgcboUsu_LostFocus);

  txt_nome = caixaTexto(QStringLiteral("txt_nome"), 60);
  imgcboNivel = new QComboBox(this);
  imgcboNivel->setObjectName(QStringLiteral("imgcboNivel"));
  connect(imgcboNivel, &QComboBox::activated, this, &sysfrmUsuario::marcaAlteracao);

  txt_fone1 = caixaTelefone(QStringLiteral("txt_fone1"));
  txt_fone2 = caixaTelefone(QStringLiteral("txt_fone2"));
  txt_fone3 = caixaTelefone(QStringLiteral("txt_fone3"));
  txt_fone4 = caixaTelefone(QStringLiteral("txt_fone4"));
  txtFax = caixaTelefone(QStringLiteral("txtFax"));
  txt_postal = caixaTexto(QStringLiteral("txt_postal"), 10);
  txt_email = caixaTexto(QStringLiteral("txt_email"), 30);
  txtSite = caixaTexto(QStringLiteral("txtSite"), 30);
  cmb_civil = new QComboBox(this);
  cmb_civil->setObjectName(QStringLiteral("cmb_civil"));
  connect(cmb_civil, &QComboBox::activated, this, &sysfrmUsuario::marcaAlteracao);
  dtpDataNasc = new QDateEdit(this);
  dtpDataNasc->setObjectName(QStringLiteral("dtpDataNasc"));
  dtpDataNasc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dtpDataNasc->setCalendarPopup(true);
  // Together with the special value text below, the minimum date is displayed as a blank box.
  dtpDataNasc->setMinimumDate(SemData);
  dtpDataNasc->setSpecialValueText(QStringLiteral(" "));
  // dateChanged also fires for dates set in code, which is why mostraUsuario and limpaData raise
  // carregando_ first.
  connect(dtpDataNasc, &QDateEdit::dateChanged, this, &sysfrmUsuario::marcaAlteracao);
  opt_Sex[1] = new QRadioButton(QStringLiteral("Masculino"), this);
  opt_Sex[1]->setObjectName(QStringLiteral("opt_Sex(1)"));
  opt_Sex[0] = new QRadioButton(QStringLiteral("Feminino"), this);
  opt_Sex[0]->setObjectName(QStringLiteral("opt_Sex(0)"));
  // clicked fires only for the person's clicks, not for setChecked from code.
  for (QRadioButton* o : opt_Sex)
    connect(o, &QRadioButton::clicked, this, &sysfrmUsuario::marcaAlteracao);
  txt_rua = caixaTexto(QStringLiteral("txt_rua"), 60);
  txt_numero = caixaTexto(QStringLiteral("txt_numero"), 10);
  txt_comp = caixaTexto(QStringLiteral("txt_comp"), 60);
  txt_bairro = caixaTexto(QStringLiteral("txt_bairro"), 30);
  txt_cidade = caixaTexto(QStringLiteral("txt_cidade"), 30);
  txt_estado = caixaTexto(QStringLiteral("txt_estado"), 30);
  txt_cep = caixaTelefone(QStringLiteral("txt_cep"));
  // The postal code keeps the phone-style validator but is cut from 20 to 10 characters.
  txt_cep->setMaxLength(10);
  chkUsuInativo = new QCheckBox(QStringLiteral("Usuario Inativo"), this);
  chkUsuInativo->setObjectName(QStringLiteral("chkUsuInativo"));
  connect(chkUsuInativo, &QCheckBox::clicked, this, &sysfrmUsuario::marcaAlteracao);

  // Each label is set as the buddy of its field.
  auto rotulo = [this](const QString& texto, const QString& nome, QWidget* campo) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nome);
    l->setBuddy(campo);
    return l;
  };
  lbl_Usu = rotulo(QStringLiteral("Usuário"), QStringLiteral("lbl_Usu"), imgcboUsu);
  lbl_nome = rotulo(QStringLiteral("Nome"), QStringLiteral("lbl_nome"), txt_nome);
  Label14 = rotulo(QStringLiteral("Nível"), QStringLiteral("Label14"), imgcboNivel);
  Label21 = rotulo(QStringLiteral("Telefones"), QStringLiteral("Label21"), txt_fone1);
  Label13 = rotulo(QStringLiteral("Caixa-Postal"), QStringLiteral("Label13"), txt_postal);
  Label3 = rotulo(QStringLiteral("Fax"), QStringLiteral("Label3"), txtFax);
  Label19 = rotulo(QStringLiteral("E-mail"), QStringLiteral("Label19"), txt_email);
  Label2 = rotulo(QStringLiteral("Site"), QStringLiteral("Label2"), txtSite);
  lbl_estado = rotulo(QStringLiteral("Estado Civil"), QStringLiteral("lbl_estado"), cmb_civil);
  Label1 = rotulo(QStringLiteral("Data Nasc."), QStringLiteral("Label1"), dtpDataNasc);
  Label6 = rotulo(QStringLiteral("Av./Rua"), QStringLiteral("Label6"), txt_rua);
  Label7 = rotulo(QStringLiteral("No."), QStringLiteral("Label7"), txt_numero);
  Label8 = rotulo(QStringLiteral("Complemento"), QStringLiteral("Label8"), txt_comp);
  Label9 = rotulo(QStringLiteral("Bairro"), QStringLiteral("Label9"), txt_bairro);
  Label10 = rotulo(QStringLiteral("Cidade"), QStringLiteral("Label10"), txt_cidade);
  Label11 = rotulo(QStringLiteral("Estado"), QStringLiteral("Label11"), txt_estado);
  Label12 = rotulo(QStringLiteral("CEP"), QStringLiteral("Label12"), txt_cep);

  // Six columns: label, field, label, field, label, field.
  auto* g = new QGridLayout;
  g->setContentsMargins(10, 10, 10, 10);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(8);
  g->addWidget(lbl_Usu, 0, 0);
  g->addWidget(imgcboUsu, 0, 1, 1, 3);
  g->addWidget(Label14, 0, 4);
  g->addWidget(imgcboNivel, 0, 5);
  g->addWidget(lbl_nome, 1, 0);
  g->addWidget(txt_nome, 1, 1, 1, 3);
  g->addWidget(chkUsuInativo, 1, 4, 1, 2, Qt::AlignLeft);
  g->addWidget(Label6, 2, 0);
  g->addWidget(txt_rua, 2, 1, 1, 3);
  g->addWidget(Label7, 2, 4);
  g->addWidget(txt_numero, 2, 5);
  g->addWidget(Label8, 3, 0);
  g->addWidget(txt_comp, 3, 1, 1, 3);
  g->addWidget(Label9, 3, 4);
  g->addWidget(txt_bairro, 3, 5);
  g->addWidget(Label10, 4, 0);
  g->addWidget(txt_cidade, 4, 1);
  g->addWidget(Label11, 4, 2);
  g->addWidget(txt_estado, 4, 3);
  g->addWidget(Label12, 4, 4);
  g->addWidget(txt_cep, 4, 5);
  auto* telefones = new QHBoxLayout;
  telefones->setSpacing(6);
  for (QLineEdit* t : {txt_fone1, txt_fone2, txt_fone3, txt_fone4}) telefones->addWidget(t);
  g->addWidget(Label21, 5, 0);
  // The four phone boxes share one row, spanning the five columns after the label.
  g->addLayout(telefones, 5, 1, 1, 5);
  g->addWidget(Label3, 6, 0);
  g->addWidget(txtFax, 6, 1);
  g->addWidget(Label13, 6, 2);
  g->addWidget(txt_postal, 6, 3);
  g->addWidget(Label2, 6, 4);
  g->addWidget(txtSite, 6, 5);
  g->addWidget(Label19, 7, 0);
  g->addWidget(txt_email, 7, 1, 1, 5);
  g->addWidget(lbl_estado, 8, 0);
  g->addWidget(cmb_civil, 8, 1);
  g->addWidget(Label1, 8, 2);
  g->addWidget(dtpDataNasc, 8, 3);
  auto* sexo = new QHBoxLayout;
  sexo->setSpacing(10);
  sexo->addWidget(opt_Sex[1]);
  sexo->addWidget(opt_Sex[0]);
  sexo->addStretch();
  g->addLayout(sexo, 8, 4, 1, 2);
  // Only the field columns 1, 3 and 5 stretch; the label columns keep their natural width.
  g->setColumnStretch(1, 3);
  g->setColumnStretch(3, 2);
  g->setColumnStretch(5, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra);
  layout->addLayout(g);
  layout->addStretch();

  // Tab order follows this list, not the grid: level comes right after the user combo, and
  // "Usuario Inativo" right after the name.
  QWidget* ordem[] = {imgcboUsu, imgcboNivel, txt_nome,    chkUsuInativo, txt_rua,    txt_numero,
                      txt_comp,  txt_bairro,  txt_cidade,  txt_estado,    txt_cep,    txt_fone1,
                      txt_fone2, txt_fone3,   txt_fone4,   txtFax,        txt_postal, txtSite,
                      txt_email, cmb_civil,   dtpDataNasc, opt_Sex[1],    opt_Sex[0]};
  // Chains neighbours pairwise: the 23 widgets give 22 setTabOrder calls.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  const QSize dica = sizeHint();
  // For a size hint of 600 x 330 the window is fixed at 600 x 344.
  setFixedSize(qMax(Largura, dica.width()), qMax(Altura, dica.height()));
}

// --- loading ------------------------------------------------------------------

void sysfrmUsuario::CarregaForm() {
  CursorEspera espera;
  // Clearing and refilling the combos below would otherwise mark the form through their signals.
  carregando_ = true;
  // The operator's level is taken once, when the window opens. It then governs the levels offered,
  // the users listed, saving and deleting.
  nivelOperador_ = ctx().iNivelUsuario;
  cmb_civil->clear();
  cmb_civil->addItems(estadosCivis());
  imgcboNivel->clear();
  for (const NivelUsuario& n : NiveisOferecidos(ctx(), nivelOperador_))
    imgcboNivel->addItem(n.nome, n.nivel);
  // The first offered level is preselected, or none when no level is offered.
  imgcboNivel->setCurrentIndex(imgcboNivel->count() > 0 ? 0 : -1);
  carregando_ = false;
  // Cleared before Novo(true), whose first step is VerificaAlteracao, so that the fills above do
  // not count as edits.
  alteracao().limpa();
  Novo(true);
  // Listing the users comes last; it loads the first user, if there is one.
  PreencheComboUsuario();
}

void sysfrmUsuario::PreencheComboUsuario() {
  // Suppresses change marks while the items are replaced.
  carregando_ = true;
  imgcboUsu->clear();
  const QIcon icone = IconesZuq::iconeMenu(QStringLiteral("usuario"));
  bool ok = true;
  const QList<ItemUsuario> usuarios = UsuariosVisiveis(ctx(), nivelOperador_, &ok);
  for (const ItemUsuario& u : usuarios)
    adicionaItemComChave(*imgcboUsu, u.usuario, u.codigo, icone);
  carregando_ = false;
  // With no users, the combo holds a single item that has text but no data, so its key reads as 0
  // and no user is loaded.
  if (usuarios.isEmpty()) {
    imgcboUsu->addItem(textoNenhumUsuarioCadastrado());
    imgcboUsu->setCurrentIndex(0);
    codigoCarregado_ = 0;
    loginCarregado_.clear();
    return;
  }
  imgcboUsu->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the first user is loaded by an explicit call.
  Preencher();
}

qint64 sysfrmUsuario::chaveSelecionada() const {
  const int i = imgcboUsu->currentIndex();
  // No selection gives key 0.
  return i < 0 ? 0 : valorDaChave(imgcboUsu->itemData(i));
}

int sysfrmUsuario::indiceDaChave(qint64 chave) const {
  // Keys of 0 or below are never looked up, so the "no user" item, whose key reads 0, is never
  // found here. Otherwise the first item with that key wins.
  if (chave <= 0) return -1;
  for (int i = 0; i < imgcboUsu->count(); ++i)
    if (valorDaChave(imgcboUsu->itemData(i)) == chave) return i;
  return -1;
}

void sysfrmUsuario::Preencher() {
  // Key and text are read before VerificaAlteracao runs, because a save there rebuilds the list
  // and changes the selection.
  const qint64 chave = chaveSelecionada();
  const QString texto = imgcboUsu->currentText();
  if (alteracao().alterou()) {
    // The changes belong to the user loaded before this choice.
    if (!VerificaAlteracao()) {
      // The person kept the unsaved edits: the combo goes back to the user those fields belong to.
      selecionaCarregado();
      return;
    }
    // A save rebuilt the list: choose again what was chosen.
    if (chave == ChaveNovoUsuario)
      inserePlaceholder(texto);
    else
      imgcboUsu->setCurrentIndex(indiceDaChave(chave));
  }
  // A missing result empties the fields through Novo(false), which keeps the combo on the chosen
  // key when it is listed.
  const auto u = PreencherUsuario(ctx(), chave, nivelOperador_);
  if (!u) {
    Novo(false);
    return;
  }
  mostraUsuario(*u);
  codigoCarregado_ = chave;
  // The login is taken from the combo's text, not from the loaded record.
  loginCarregado_ = imgcboUsu->currentText();
  // Filling the widgets was muted, but an earlier edit may still have set the flag.
  alteracao().limpa();
}

void sysfrmUsuario::mostraUsuario(const DadosUsuario& u) {
  // Muted so that the setText, setChecked and setDate calls below leave the change flag alone.
  carregando_ = true;
  LocalizaValorCombo(*imgcboNivel, u.Nivel);
  // A level that is not among the offered ones shows no level rather than whichever item
  // LocalizaValorCombo left selected.
  if (imgcboNivel->currentData().toInt() != u.Nivel) imgcboNivel->setCurrentIndex(-1);
  txt_nome->setText(u.Nome);
  // Sexo 0 is feminine; any other value checks "Masculino".
  const bool feminino = u.Sexo == 0;
  opt_Sex[0]->setChecked(feminino);
  opt_Sex[1]->setChecked(!feminino);
  // tp_civil is an index into the list: with 5 entries, 7 or -1 leaves the combo empty.
  cmb_civil->setCurrentIndex(u.tp_civil >= 0 && u.tp_civil < cmb_civil->count() ? u.tp_civil : -1);
  // A null or invalid birth date shows as the blank minimum.
  dtpDataNasc->setDate(u.dtNasc.isValid() ? u.dtNasc : SemData);
  txt_rua->setText(u.nm_rua);
  txt_numero->setText(u.nr_rua);
  txt_comp->setText(u.nm_complemento);
  txt_bairro->setText(u.nm_bairro);
  txt_cidade->setText(u.nm_cidade);
  txt_estado->setText(u.nm_estado);
  txt_cep->setText(u.nr_cep);
  txt_fone1->setText(u.nr_tel1);
  txt_fone2->setText(u.nr_tel2);
  txt_fone3->setText(u.nr_tel3);
  txt_fone4->setText(u.nr_tel4);
  txtFax->setText(u.nr_fax);
  txt_postal->setText(u.nm_caixa);
  txt_email->setText(u.e_mail);
  txtSite->setText(u.site);
  chkUsuInativo->setChecked(u.UsuInativo);
  carregando_ = false;
}

void sysfrmUsuario::limpaData() {
  carregando_ = true;
  // Moving to another date first makes the second setDate a real change, so the box is redrawn
  // with the blank special text.
  dtpDataNasc->setDate(QDate(2000, 1, 1));  // the clearing emptied its text
  dtpDataNasc->setDate(SemData);
  carregando_ = false;
}

void sysfrmUsuario::Novo(bool bLimpaChave) {
  // Refused leaves the form and the combo exactly as they were.
  if (!VerificaAlteracao()) return;
  // With bLimpaChave false, the combo's current user stays chosen with empty fields; with true, no
  // user stays chosen.
  const qint64 chave = bLimpaChave ? 0 : chaveSelecionada();
  carregando_ = true;
  if (bLimpaChave) removePlaceholder();
  zuqLimparCampos(*this);
  carregando_ = false;
  // limpaData manages carregando_ itself.
  limpaData();
  carregando_ = true;
  const int i = indiceDaChave(chave);
  imgcboUsu->setCurrentIndex(i);
  // An unlisted key, including 0, leaves no selection and an empty edit text.
  if (i < 0) imgcboUsu->clearEditText();
  carregando_ = false;
  // The loaded code and login follow the combo. With bLimpaChave false and the key listed, the
  // form stands for that user with empty fields.
  codigoCarregado_ = i < 0 ? 0 : chave;
  loginCarregado_ = i < 0 ? QString() : imgcboUsu->itemText(i);
  alteracao().limpa();
}

void sysfrmUsuario::marcaAlteracao() {
  // Only changes made by the person count; code that fills widgets sets carregando_ first.
  if (!carregando_) alteracao().marca();
}

// --- the user combo -------------------------------------------------------------

void sysfrmUsuario::removePlaceholder() {
  // There is at most one placeholder item, found by its key.
  const int i = indiceDaChave(ChaveNovoUsuario);
  if (i < 0) return;
  const bool atual = imgcboUsu->currentIndex() == i;
  const QString texto = imgcboUsu->currentText();
  // The previous value is restored, since callers may already be loading.
  const bool antes = carregando_;
  carregando_ = true;
  imgcboUsu->removeItem(i);
  if (atual) {
    imgcboUsu->setCurrentIndex(-1);
    // When the placeholder was the current item, its text stays in the box as typed text with no
    // item selected.
    imgcboUsu->setEditText(texto);
  }
  carregando_ = antes;
}

void sysfrmUsuario::inserePlaceholder(const QString& login) {
  // Removing first keeps a single placeholder.
  removePlaceholder();
  imgcboUsu->insertItem(0, IconesZuq::iconeMenu(QStringLiteral("usuario")), login,
                        chaveItemCombo(ChaveNovoUsuario));
  // Selected from code, so activated does not fire and Preencher is not called.
  imgcboUsu->setCurrentIndex(0);
}

void sysfrmUsuario::selecionaCarregado() {
  // Puts the combo back on the loaded user: the placeholder for a new user, the item for a saved
  // one, the "no user" item when it is alone, or else the loaded login as free text.
  if (codigoCarregado_ == ChaveNovoUsuario) {
    inserePlaceholder(loginCarregado_);
    return;
  }
  removePlaceholder();
  const int i = indiceDaChave(codigoCarregado_);
  if (i >= 0) {
    imgcboUsu->setCurrentIndex(i);
  } else if (codigoCarregado_ == 0 && imgcboUsu->count() == 1 &&
             valorDaChave(imgcboUsu->itemData(0)) == 0) {
    imgcboUsu->setCurrentIndex(0);  // "Não há usuário cadastrado"
  } else {
    imgcboUsu->setCurrentIndex(-1);
    imgcboUsu->setEditText(loginCarregado_);
  }
}

void sysfrmUsuario::imgcboUsu_Click(int indice) {
  if (indice < 0) return;
  const qint64 chave = valorDaChave(imgcboUsu->itemData(indice));
  // Picking the user already loaded does nothing. Key 0 always goes to Preencher.
  if (chave == codigoCarregado_ && chave != 0) return;
  Preencher();
}

void sysfrmUsuario::imgcboUsu_GotFocus() {
  // A new login name not yet saved goes back to being typed text.
  removePlaceholder();
  // "Não há usuário cadastrado" is replaced by what is typed.
  const int i = imgcboUsu->currentIndex();
  if (i >= 0 && valorDaChave(imgcboUsu->itemData(i)) == 0)
    QTimer::singleShot(0, imgcboUsu->lineEdit(), &QLineEdit::selectAll);
}

void sysfrmUsuario::imgcboUsu_LostFocus() {
  const int i = imgcboUsu->currentIndex();
  const QString digitado = imgcboUsu->currentText();
  // Text equal to the current item's means nothing was typed over it.
  if (i >= 0 && imgcboUsu->itemText(i) == digitado) return;  // picked from the list
  // Typed names are trimmed and upper-cased: " maria " becomes "MARIA".
  const QString login = digitado.trimmed().toUpper();
  if (login.isEmpty()) {
    // Erasing the name restores what was loaded.
    selecionaCarregado();
    return;
  }
  // A name already in the list is that user.
  for (int k = 0; k < imgcboUsu->count(); ++k) {
    const qint64 chave = valorDaChave(imgcboUsu->itemData(k));
    // Matches only listed saved users, case-insensitively, skipping the placeholder and the "no
    // user" item.
    if (chave > 0 && chave != ChaveNovoUsuario &&
        imgcboUsu->itemText(k).compare(login, Qt::CaseInsensitive) == 0) {
      imgcboUsu->setCurrentIndex(k);
      if (chave != codigoCarregado_) Preencher();
      return;
    }
  }
  if (codigoCarregado_ == 0 || codigoCarregado_ == ChaveNovoUsuario) {
    // Naming the user being created: what was typed in the other fields stays.
    inserePlaceholder(login);
    codigoCarregado_ = ChaveNovoUsuario;
    // The new name itself counts as an edit only when it differs from the one already recorded.
    if (login != loginCarregado_) {
      loginCarregado_ = login;
      alteracao().marca();
    }
    return;
  }
  // A saved user was on the form: a new one starts, empty.
  inserePlaceholder(login);
  // Preencher tries the placeholder key. When no record comes back, Novo(false) empties the fields
  // and records the loaded user as ChaveNovoUsuario.
  Preencher();
  // The new user's name is an unsaved edit even though the fields are empty.
  if (codigoCarregado_ == ChaveNovoUsuario) alteracao().marca();
}

bool sysfrmUsuario::eventFilter(QObject* objeto, QEvent* evento) {
  // Focus changes caused by code while loading are ignored.
  if (objeto == imgcboUsu && !carregando_) {
    if (evento->type() == QEvent::FocusIn) {
      const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
      // Opening the combo's drop-down list moves focus with PopupFocusReason, which is not
      // entering or leaving the combo.
      if (motivo != Qt::PopupFocusReason) imgcboUsu_GotFocus();
    } else if (evento->type() == QEvent::FocusOut) {
      const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
      if (motivo != Qt::PopupFocusReason) imgcboUsu_LostFocus();
    }
  }
  // The event is never consumed here; the base class still sees it.
  return JanelaZuq::eventFilter(objeto, evento);
}

// --- toolbar --------------------------------------------------------------------

void sysfrmUsuario::botaoBarra(const QString& chave) {
  // A name typed in the user combo counts as left there before any button.
  if (imgcboUsu->hasFocus()) imgcboUsu_LostFocus();
  // Keys other than these four, such as "sair", are left to JanelaZuq.
  if (chave == QLatin1String("novo"))
    Novo(true);
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("localizar"))
    Localizar();
  else
    JanelaZuq::botaoBarra(chave);
}

DadosUsuario sysfrmUsuario::leFormulario() const {
  DadosUsuario d;
  // Code and login come from the loaded state, not from the combo's current text.
  d.codigo = codigoCarregado_;
  d.Usuario = loginCarregado_;
  d.Nome = txt_nome->text();
  // No level selected is written as 0.
  d.Nivel = imgcboNivel->currentIndex() >= 0 ? imgcboNivel->currentData().toInt() : 0;
  // Neither button checked is written as 1.
  d.Sexo = opt_Sex[0]->isChecked() ? 0 : 1;
  // No civil status selected is written as -1.
  d.tp_civil = cmb_civil->currentIndex();
  // The blank minimum date is written as a null QDate.
  d.dtNasc = dtpDataNasc->date() == SemData ? QDate() : dtpDataNasc->date();
  d.nm_rua = txt_rua->text();
  d.nr_rua = txt_numero->text();
  d.nm_complemento = txt_comp->text();
  d.nm_bairro = txt_bairro->text();
  d.nm_cidade = txt_cidade->text();
  d.nm_estado = txt_estado->text();
  d.nr_cep = txt_cep->text();
  d.nr_tel1 = txt_fone1->text();
  d.nr_tel2 = txt_fone2->text();
  d.nr_tel3 = txt_fone3->text();
  d.nr_tel4 = txt_fone4->text();
  d.nr_fax = txtFax->text();
  d.nm_caixa = txt_postal->text();
  d.e_mail = txt_email->text();
  d.site = txtSite->text();
  d.UsuInativo = chkUsuInativo->isChecked();
  return d;
}

bool sysfrmUsuario::Gravar() {
  ResultadoGravacaoUsuario r;
  {
    // The wait cursor lasts only while GravarUsuario runs, not while its messages are shown.
    CursorEspera espera;
    r = GravarUsuario(ctx(), leFormulario(), codigoCarregado_, nivelOperador_, [this] {
      // Whenever GravarUsuario calls it, this callback shows textoAvisoNovoUsuario as a critical
      // message.
      ctx().mensagens().critico(textoAvisoNovoUsuario(), windowTitle());
    });
  }
  using Situacao = ResultadoGravacaoUsuario::Situacao;
  if (r.situacao == Situacao::Recusado) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (r.situacao == Situacao::Falhou) {
    // Failures go to mostraErro with the failed step's name, "Gravar".
    mostraErro(QStringLiteral("Gravar"), r.erro, r.mensagem);
    return false;
  }
  ctx().mensagens().aviso(r.mensagem, windowTitle());
  // Cleared before the list is rebuilt; otherwise Preencher inside PreencheComboUsuario would ask
  // about the saved fields.
  alteracao().limpa();
  PreencheComboUsuario();
  // The list loads its first user and then Novo(true) empties the form, so after a save no user is
  // on the form.
  Novo(true);
  return true;
}

void sysfrmUsuario::Excluir() {
  // ExcluirUsuario receives the change tracker as well as the loaded code and login. A false
  // result leaves the form untouched.
  if (!ExcluirUsuario(ctx(), codigoCarregado_, loginCarregado_, nivelOperador_, &alteracao(),
                      windowTitle()))
    return;
  // After a delete, the list is rebuilt and its first user is loaded.
  PreencheComboUsuario();
}

void sysfrmUsuario::Localizar() {
  VetorLocalizar vetor = vetorLocalizarUsuario(nivelOperador_);
  {
    sysfrmLocalizar localizar(ctx(), vetor, this);
    // The finder is a scoped modal dialog, closed and destroyed before its Retorno is read.
    localizar.exec();
  }
  bool ok = false;
  const qint64 chave = vetor.Retorno.toLongLong(&ok);
  const int i = ok ? indiceDaChave(chave) : -1;
  // A value that is not a number, a key not in the combo, or the user already loaded changes
  // nothing.
  if (i < 0 || chave == codigoCarregado_) return;
  imgcboUsu->setCurrentIndex(i);
  Preencher();
}

}  // namespace zuq
