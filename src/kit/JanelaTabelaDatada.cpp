/*
 * Runs a dated rate table window: a toolbar, a row with the date picker, and an area where the
 * table window places its grid. diaMostrado_ is the day number whose rows the grid holds. Every
 * change of the picker goes to Preencher, which offers pending edits for saving and then loads the
 * new date, or puts the picker back. The picker is set from code under a QSignalBlocker, so that
 * never re-enters Preencher. trocandoData_ tells Gravar that the save came from a date change, so
 * it does not load the latest date over the one about to be loaded.
 */
#include "kit/JanelaTabelaDatada.h"

#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "kit/sysfrmLocalizar.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zuq {

JanelaTabelaDatada::JanelaTabelaDatada(ContextoSistema& ctx, JanelaPrincipal* principal,
                                       const QString& nome, const QString& titulo)
    : JanelaZuq(ctx, principal, nome, titulo) {
  criaBarra({QStringLiteral("salvar"), QStringLiteral("excluir"), QStringLiteral("localizar"),
             QStringLiteral("sair")});

  dtDataMov = new QDateEdit;
  dtDataMov->setObjectName(QStringLiteral("dtDataMov"));
  dtDataMov->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dtDataMov->setCalendarPopup(true);
  // The picker is held between 1900-01-01 and 2199-12-31.
  dtDataMov->setMinimumDate(QDate(1900, 1, 1));
  dtDataMov->setMaximumDate(QDate(2199, 12, 31));
  // A typed date is taken when the person finishes it (Enter, leaving the
  // box), not at every keystroke.
  dtDataMov->setKeyboardTracking(false);
  // The filter catches the picker taking focus, which offers pending edits for saving.
  dtDataMov->installEventFilter(this);
  // Each finished date change, from the calendar or from typing, reaches Preencher as a day
  // number.
  connect(dtDataMov, &QDateEdit::dateChanged, this,
          [this](const QDate& d) { Preencher(DiaSerial::deData(d)); });

  auto* rotulo = new QLabel(QStringLiteral("Data"));
  rotulo->setBuddy(dtDataMov);
  // linhaData_ is kept so the table window can add its own fields, and so encaixaGrade can match
  // its width.
  linhaData_ = new QHBoxLayout;
  linhaData_->setSpacing(6);
  linhaData_->addWidget(rotulo);
  linhaData_->addWidget(dtDataMov);
  linhaData_->addStretch(1);

  corpo_ = new QVBoxLayout;
  corpo_->setSpacing(6);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra());
  auto* area = new QVBoxLayout;
  area->setContentsMargins(10, 8, 10, 10);
  area->setSpacing(8);
  area->addLayout(linhaData_);
  area->addLayout(corpo_);
  layout->addLayout(area);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void JanelaTabelaDatada::defineGrade(PlanilhaZuq* grade) {
  grade_ = grade;
  // With no headers or scroll bars, the grid has to be sized by encaixaGrade to show every row and
  // column.
  grade->mostraCabecalhos(false, false);
  grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Any cell change, including ones made while a date is being filled, marks the window changed;
  // carregaDia clears that afterwards.
  connect(grade, &PlanilhaZuq::Change, this, [this](int, int) { alteracao().marca(); });
  encaixaGrade();
}

void JanelaTabelaDatada::encaixaGrade() {
  if (!grade_) return;
  // Width starts from the frame on both sides, plus each visible column.
  int largura = 2 * grade_->frameWidth();
  QList<int> visiveis;
  for (int c = 0; c < grade_->columnCount(); ++c)
    if (!grade_->isColumnHidden(c)) {
      largura += grade_->columnWidth(c);
      visiveis << c;
    }
  // As wide as the row of the date, the extra shared by the columns.
  const int falta = linhaData_->sizeHint().width() - largura;
  // The shortfall is split evenly, and the remainder goes one pixel each to the first columns: 10
  // px over 3 columns gives +4, +3, +3.
  if (falta > 0 && !visiveis.isEmpty()) {
    for (int i = 0; i < visiveis.size(); ++i)
      grade_->setColumnWidth(visiveis[i], grade_->columnWidth(visiveis[i]) +
                                              falta / int(visiveis.size()) +
                                              (i < falta % visiveis.size() ? 1 : 0));
    // The grid is now exactly as wide as the date row.
    largura += falta;
  }
  // Height counts only visible rows, so hidden rows take no space.
  int altura = 2 * grade_->frameWidth();
  for (int l = 0; l < grade_->rowCount(); ++l)
    if (!grade_->isRowHidden(l)) altura += grade_->rowHeight(l);
  // The size is fixed, so rows added later stay unseen until this runs again.
  grade_->setFixedSize(largura, altura);
}

void JanelaTabelaDatada::defineTitulo(PlanilhaZuq& grade, int col, int lin, const QString& texto,
                                      int colunas, bool principal) {
  // The text goes only in the first cell; the others are locked and coloured below.
  grade.defineTexto(col, lin, texto);
  for (int c = col; c < col + colunas; ++c) {
    grade.defineBloqueada(c, lin, true);
    // Main titles get the darker blue-grey, the others a lighter grey.
    grade.defineCorFundo(c, lin, principal ? QColor(0xdf, 0xe7, 0xf1) : QColor(0xee, 0xf1, 0xf5));
  }
  grade.defineAlinhamento(col, lin, Qt::AlignCenter);
  grade.defineNegrito(col, lin, principal);
  if (colunas > 1) {
    // A title over several columns is merged across them and keeps their widths.
    grade.defineMescla(col, lin, colunas);
  } else {
    // A column is never narrower than its title.
    const int largura = grade.fontMetrics().horizontalAdvance(texto) + 18;
    if (grade.columnWidth(col - 1) < largura) grade.defineLarguraColuna(col, largura);
  }
}

void JanelaTabelaDatada::salvarSegueEstado() {
  // segueEstado ties the Save button to the change state.
  barra()->segueEstado(QStringLiteral("salvar"), alteracao());
}

void JanelaTabelaDatada::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Only the first showing loads; later showings keep the date shown.
  if (carregada_) return;
  carregada_ = true;
  CarregaForm();
  zuqFormCentraliza(*this);
}

void JanelaTabelaDatada::mostraDia(int dia) {
  // The blocker stops dateChanged from calling Preencher again.
  const QSignalBlocker bloqueio(dtDataMov);
  dtDataMov->setDate(DiaSerial::paraData(dia));
}

void JanelaTabelaDatada::carregaDia(int dia) {
  // The order matters: empty the table, fill it, record the day, move the picker silently, then
  // clear the change state so the filling's cell changes do not count.
  limpaTabela();
  preencheTabela(dia);
  diaMostrado_ = dia;
  mostraDia(dia);
  alteracao().limpa();
}

void JanelaTabelaDatada::CarregaForm() {
  CursorEspera espera;
  alteracao().limpa();
  carregaDia(RetornaUltimaDataCadastrada());
}

void JanelaTabelaDatada::Novo() {
  // Novo leaves diaMostrado_ and the picker alone, so a save afterwards still goes under the date
  // shown.
  if (!VerificaAlteracao()) return;
  limpaTabela();
  alteracao().limpa();
}

void JanelaTabelaDatada::Preencher(int iCodChave) {
  // A day number of zero or less is ignored.
  if (iCodChave <= 0) return;
  // Pending edits belong to the date being left: they are offered for
  // saving under it, and the new date is loaded only when nothing is left
  // pending.
  trocandoData_ = true;
  const bool limpo = VerificaAlteracao();
  trocandoData_ = false;
  if (!limpo) {
    // When something stays pending, the picker silently goes back to the date whose rows are still
    // shown.
    mostraDia(diaMostrado_);
    return;
  }
  CursorEspera espera;
  carregaDia(iCodChave);
}

bool JanelaTabelaDatada::Gravar() {
  const int dia = diaMostrado_;
  // Nothing can be saved before a date has been loaded.
  if (dia <= 0) {
    ctx().mensagens().critico(QStringLiteral("Informe a Data"), windowTitle());
    return false;
  }
  if (grade_) grade_->terminaEdicao();  // the cell being typed counts
  ResultadoCadastro r;
  {
    // The wait cursor covers only the save, not the messages after it.
    CursorEspera espera;
    r = gravaTabela(dia);
  }
  if (r.recusado()) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (!r.ok()) {
    mostraErro(QStringLiteral("Gravar"), qint64(r.erro), r.mensagem);
    return false;
  }
  ctx().mensagens().aviso(QStringLiteral("Salvo com sucesso !"), windowTitle());
  alteracao().limpa();
  // Saved on the way to another date: that date is loaded next.
  if (!trocandoData_) CarregaForm();
  return true;
}

void JanelaTabelaDatada::Excluir() {
  const int dia = diaMostrado_;
  if (dia <= 0) return;
  bool falhou = false;
  const bool excluiu = ConfirmaExclusao(
      ctx().mensagens(), DiaSerial::paraData(dia).toString(QStringLiteral("dd/MM/yyyy")),
      tituloTabela(),
      [&] {
        // The lambda hands ConfirmaExclusao 1 on failure and 0 otherwise, and keeps falhou so the
        // database's last error can be shown here.
        falhou = excluiTabela(dia) < 0;
        return falhou ? 1 : 0;
      },
      true, &alteracao(), windowTitle());
  // On failure the error box shows the database's last error number and text, and the date stays
  // on screen.
  if (falhou) {
    mostraErro(QStringLiteral("Excluir"), qint64(ctx().dados().ultimoErro()),
               ctx().dados().ultimaMensagem());
    return;
  }
  // After a deletion the latest remaining date is loaded.
  if (excluiu) CarregaForm();
}

void JanelaTabelaDatada::Localizar() {
  VetorLocalizar pedido = pedidoLocalizar();
  pedido.Retorno = QStringLiteral("0");
  // DescricaoDiaSerial makes the finder show its day numbers as dates.
  pedido.DescricaoDiaSerial = true;
  {
    sysfrmLocalizar localizar(ctx(), pedido, this);
    localizar.exec();
  }
  activateWindow();  // the finder gone, typing comes back here
  bool ok = false;
  // The answer is a day number; text that is not a number, or the preset "0", loads nothing.
  const int dia = pedido.Retorno.trimmed().toInt(&ok);
  if (ok && dia > 0) Preencher(dia);
}

void JanelaTabelaDatada::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("localizar"))
    Localizar();
  else
    JanelaZuq::botaoBarra(chave);
}

bool JanelaTabelaDatada::eventFilter(QObject* objeto, QEvent* evento) {
  // Only the picker taking focus is handled here.
  if (objeto == dtDataMov && evento->type() == QEvent::FocusIn) {
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Coming back from a message or the calendar is not the person
    // choosing the picker.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
        motivo != Qt::OtherFocusReason)
      VerificaAlteracao();
  }
  // The event always goes on to the base filter.
  return JanelaZuq::eventFilter(objeto, evento);
}

}  // namespace zuq
