/*
 * Drives the program's small auxiliary windows through real widget events. These are the
 * presentation window, which moves by dragging and closes on a click or Escape, and the wait
 * window behind the progress service with its timer. They also include the sliding notice window
 * and how a new one replaces the open one, the message boxes in Portuguese and their sizing, the
 * clipboard wrapper, the filter that adds upper-case patterns to file dialogs, and font fallbacks.
 * Modal boxes are answered by callbacks registered with aoAbrirModal before the blocking call.
 * Windows that delete themselves are watched through QPointer, and QTRY macros wait for slides and
 * timers run by the event loop.
 */
#include "JanelaTeste.h"
#include "kit/CaixaMensagem.h"
#include "kit/MensagensQt.h"
#include "kit/ServicosQt.h"
#include "kit/TraducaoQt.h"
#include "kit/sysfrmAguarde.h"
#include "kit/sysfrmApresent.h"
#include "kit/sysfrmMensagem.h"
#include "services/RelogioFixo.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

class TstJanelasAuxiliares : public QObject {
  Q_OBJECT
 private slots:
  void apresentacao();
  void aguardeFechaSozinhaEm100();
  void aguardePeloProtocoloDaJanela();
  void mensagemSobeAbaixaEFecha();
  void mensagemNovaSubstituiAberta();
  void mensagemSoParaDownloadNaoAparece();
  void caixasDeMensagemEmPortugues();
  void caixaDeMensagemNoTamanhoDoTexto();
  void areaTransferenciaTextoEImagem();
  void filtroDosDialogos_data();
  void filtroDosDialogos();
  void fontesPorNomeLegiveis_data();
  void fontesPorNomeLegiveis();
};

void TstJanelasAuxiliares::apresentacao() {
  // Created with new and held by a QPointer, because closing deletes the window; the pointer
  // turning null is how the test detects the close.
  QPointer<sysfrmApresent> janela =
      new sysfrmApresent(QDateTime(QDate(2025, 3, 9), QTime(14, 5)), QStringLiteral("/opt/zuq"));
  QVERIFY(abre(*janela));
  QCOMPARE(janela->lblNomeSistema->text(), QStringLiteral("Divavod Eruroder"));
  // The date line comes from the timestamp passed in, formatted dd/MM/yyyy hh:mm; the version
  // after it is not checked.
  QVERIFY(janela->lblVersao->text().startsWith(
      QStringLiteral("Ultima atualização: 09/03/2025 14:05\nVersão: ")));
  QCOMPARE(janela->lblPath->toolTip(), QStringLiteral("/opt/zuq"));
  QVERIFY(janela->windowFlags() & Qt::WindowStaysOnTopHint);
  gravaPng(*janela, QStringLiteral("sysfrmApresent"));

  // Dragging moves it without closing; a plain click closes it.
  const QPoint antes = janela->pos();
  // Pressing at (40, 40), moving with the left button held to (90, 70) and releasing there moves
  // the window by the pointer delta (50, 30). The window stays open because the release ends a
  // drag.
  QTest::mousePress(janela, Qt::LeftButton, {}, QPoint(40, 40));
  // The move event is built by hand so that it carries the left button as held.
  QMouseEvent mover(QEvent::MouseMove, QPointF(90, 70), janela->mapToGlobal(QPointF(90, 70)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(janela, &mover);
  QTest::mouseRelease(janela, Qt::LeftButton, {}, QPoint(90, 70));
  processa();
  QVERIFY(janela);
  QVERIFY(janela->isVisible());
  QCOMPARE(janela->pos(), antes + QPoint(50, 30));
  // A right click elsewhere does not close it; releasing any button over the
  // small image does.
  QTest::mouseClick(janela, Qt::RightButton, {}, QPoint(40, 40));
  processa();
  QVERIFY(janela && janela->isVisible());
  QTest::mousePress(janela, Qt::RightButton, {}, janela->Image2->geometry().center());
  QTest::mouseRelease(janela, Qt::RightButton, {}, janela->Image2->geometry().center());
  processa();
  QTRY_VERIFY(!janela);

  // A current time and an empty path are accepted. Escape closes this window, which is deleted as
  // well.
  auto* outra = new sysfrmApresent(QDateTime::currentDateTime(), QString());
  QPointer<sysfrmApresent> vigia = outra;
  QVERIFY(abre(*outra));
  QTest::keyClick(outra, Qt::Key_Escape);
  QTRY_VERIFY(!vigia);
}

void TstJanelasAuxiliares::aguardeFechaSozinhaEm100() {
  sysfrmAguarde aguarde;
  // Used through its ServicoProgresso interface, as callers use it; inicia shows the window and
  // installs a busy override cursor.
  ServicoProgresso& progresso = aguarde;
  progresso.inicia(QStringLiteral("Aguarde..."));
  QVERIFY(aguarde.isVisible());
  // The title is the text passed to inicia with a leading space added.
  QCOMPARE(aguarde.windowTitle(), QStringLiteral(" Aguarde..."));
  QVERIFY(QApplication::overrideCursor());
  QVERIFY(!aguarde.cmdCancelar->isVisible());
  // What is being done goes to the caption label, the percentage to its own.
  progresso.rotulo(QStringLiteral("Aguarde... Criando tabela (tbMovDesp)"));
  progresso.percentual(40, QStringLiteral("40% Criando..."));
  QCOMPARE(aguarde.lblAguarde->text(), QStringLiteral("Aguarde... Criando tabela (tbMovDesp)"));
  QCOMPARE(aguarde.lblPerc->text(), QStringLiteral("40% Criando..."));
  QTest::qWait(60);  // two ticks: the caller's text stays while the value does
  QCOMPARE(aguarde.lblPerc->text(), QStringLiteral("40% Criando..."));
  progresso.percentual(41);
  // Given no caller text, the label becomes "<n>% Executado" on a later tick, hence the polling
  // wait.
  QTRY_COMPARE(aguarde.lblPerc->text(), QStringLiteral("41% Executado"));
  gravaPng(aguarde, QStringLiteral("sysfrmAguarde"));

  QElapsedTimer relogio;
  relogio.start();
  // Reaching 100 makes the window hide by itself within half a second and removes the override
  // cursor, and both are checked.
  progresso.percentual(100);
  QTRY_VERIFY_WITH_TIMEOUT(!aguarde.isVisible(), 1000);
  QVERIFY(relogio.elapsed() < 500);
  QVERIFY(!QApplication::overrideCursor());
  // The caller may still report: nothing shows again until the next start.
  progresso.percentual(50);
  processa();
  QVERIFY(!aguarde.isVisible());
  progresso.inicia(QStringLiteral("Outra"));
  QVERIFY(aguarde.isVisible());
  // A new start resets the bar to 0 and the label to the default wording.
  QCOMPARE(aguarde.progresso(), 0);
  QCOMPARE(aguarde.lblPerc->text(), QStringLiteral("0% Executado"));
  // termina hides the window and drops the cursor without the bar ever reaching 100.
  progresso.termina();
  QVERIFY(!aguarde.isVisible());
  QVERIFY(!QApplication::overrideCursor());
}

// A caller that shows the window itself and sets the label and the bar, as
// the old screens did: the timer runs, the percentage follows, and the window
// closes at 100.
void TstJanelasAuxiliares::aguardePeloProtocoloDaJanela() {
  sysfrmAguarde aguarde;
  aguarde.lblAguarde->setText(QStringLiteral("Aguarde... Gravando Extrato"));
  // Here the bar widget itself is set rather than the service, and the percentage label still
  // follows its value on the timer.
  aguarde.prbiniped->setValue(0);
  QVERIFY(abre(aguarde));
  QTRY_COMPARE(aguarde.lblPerc->text(), QStringLiteral("0% Executado"));
  aguarde.prbiniped->setValue(70);
  QTRY_COMPARE(aguarde.lblPerc->text(), QStringLiteral("70% Executado"));
  QCOMPARE(aguarde.lblAguarde->text(), QStringLiteral("Aguarde... Gravando Extrato"));
  aguarde.prbiniped->setValue(100);
  QTRY_VERIFY_WITH_TIMEOUT(!aguarde.isVisible(), 1000);
}

void TstJanelasAuxiliares::mensagemSobeAbaixaEFecha() {
  QPointer<sysfrmMensagem> atual;
  sysfrmMensagem* janela =
      ExibeMensagem(atual, QStringLiteral("Aniversariantes"),
                    QStringLiteral("Hoje: Maria (12/03)\nAmanhã: João"), false, true);
  QCOMPARE(atual.data(), janela);
  QVERIFY(janela->isVisible());
  QCOMPARE(janela->lblTitulo->text(), QStringLiteral("Aniversariantes"));
  QCOMPARE(janela->lblMensagem->toPlainText(), QStringLiteral("Hoje: Maria (12/03)\nAmanhã: João"));
  // The window slides up after being shown; QTRY waits for the slide to end at the raised top.
  QTRY_COMPARE(janela->y(), janela->topoErguida());
  // Raised top plus height is still above the hidden top, so the raised window lies wholly above
  // its starting place.
  QVERIFY(janela->topoErguida() + janela->height() < janela->topoEscondida());

  // The shape: the green outside the rounded corners is cut out.
  QVERIFY(!janela->mask().contains(QPoint(0, 0)));
  QVERIFY(!janela->mask().contains(QPoint(janela->width() - 1, janela->height() - 1)));
  QVERIFY(janela->mask().contains(QPoint(janela->width() / 2, janela->height() / 2)));
  QVERIFY(janela->mask().contains(QPoint(janela->width() / 2, 0)));
  gravaPng(*janela, QStringLiteral("sysfrmMensagem"));

  // Two clicks on the title: down to the title strip, then up again.
  QTest::mouseClick(janela->lblTitulo, Qt::LeftButton);
  QVERIFY(janela->abaixada());
  QTRY_COMPARE(janela->y(), janela->topoAbaixada());
  // When lowered, only the distance between the window's top and its hidden position shows, which
  // is expected to be between 20 and 40 pixels.
  const int visivel = janela->topoEscondida() - janela->y();
  QVERIFY(visivel > 20 && visivel < 40);  // the title strip only
  QTest::mouseClick(janela->lblTitulo, Qt::LeftButton);
  QVERIFY(!janela->abaixada());
  QTRY_COMPARE(janela->y(), janela->topoErguida());

  // The close mark slides it down, then it closes.
  QTest::mouseClick(janela->lblFechar, Qt::LeftButton);
  // The close click does not delete at once: atual stays set while the window slides, and goes
  // null when it ends.
  QVERIFY(atual);
  QTRY_VERIFY(!atual);
}

void TstJanelasAuxiliares::mensagemNovaSubstituiAberta() {
  QPointer<sysfrmMensagem> atual;
  // Kept in a QPointer so the test can see the replaced window deleted.
  QPointer<sysfrmMensagem> primeira =
      ExibeMensagem(atual, QStringLiteral("Aniversariantes"), QStringLiteral("Maria"), false, true);
  sysfrmMensagem* segunda = ExibeMensagem(atual, QStringLiteral("Despesas vencidas"),
                                          QStringLiteral("Luz 10/03/2025"), false, true);
  // atual is moved to the newest window as soon as it is shown.
  QCOMPARE(atual.data(), segunda);
  QTRY_VERIFY(!primeira);
  QCOMPARE(segunda->lblTitulo->text(), QStringLiteral("Despesas vencidas"));
  QVERIFY(segunda->isVisible());
  segunda->close();
  QTRY_VERIFY(!atual);
}

void TstJanelasAuxiliares::mensagemSoParaDownloadNaoAparece() {
  QPointer<sysfrmMensagem> atual;
  bool baixou = false;
  bool visivelNoDownload = true;
  // With these flags and no text, the callback runs while the window is still hidden and the
  // window is never shown, yet it counts as activated.
  sysfrmMensagem* janela = ExibeMensagem(atual, QStringLiteral("Atualização"), QString(), true,
                                         false, [&](sysfrmMensagem& j) {
                                           baixou = true;
                                           visivelNoDownload = j.isVisible();
                                         });
  QVERIFY(baixou);
  QVERIFY(!visivelNoDownload);
  QVERIFY(!janela->isVisible());
  QVERIFY(janela->ativada());
  janela->ativa();  // only the first activation counts
  // Even a window that was never shown ends up deleted after this, as atual going null confirms.
  janela->fechaDeslizando();
  QTRY_VERIFY(!atual);
}

void TstJanelasAuxiliares::caixasDeMensagemEmPortugues() {
  // Installs Qt's own translations into the application, after which Qt's standard button texts
  // come out in Portuguese.
  QVERIFY(instalaTraducaoQt(*qApp));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));

  MensagensQt mensagens(QStringLiteral("Divavod Eruroder"));
  QStringList botoes;
  QString padrao, titulo;
  // Registered before mensagem(), which blocks in a modal loop; the callback inspects the box and
  // ends the loop by clicking Sim.
  aoAbrirModal(this, [&](QWidget& w) {
    auto* caixa = qobject_cast<CaixaMensagem*>(&w);
    QVERIFY(caixa);
    for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
      // Mnemonic ampersands are stripped so that the labels compare as plain words.
      botoes << b->text().remove(QLatin1Char('&'));
      if (b->isDefault()) padrao = b->text().remove(QLatin1Char('&'));
    }
    titulo = caixa->windowTitle();
    gravaPng(*caixa, QStringLiteral("mensagem-pergunta"));
    clica(caixa->botao(RespostaMensagem::Sim));
  });
  const RespostaMensagem r =
      mensagens.mensagem(QStringLiteral("Deseja excluir 7 - Luz ?"), IconeMensagem::Critico,
                         BotoesMensagem::SimNao, QString(), RespostaMensagem::Nao);
  QCOMPARE(r, RespostaMensagem::Sim);
  botoes.sort();
  QCOMPARE(botoes, (QStringList{"Não", "Sim"}));
  QCOMPARE(padrao, QStringLiteral("Não"));
  QCOMPARE(titulo, QStringLiteral("Divavod Eruroder"));

  // Escape answers Cancelar on an Ok/Cancel box even though Ok is the default.
  aoAbrirModal(this, [&](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  QCOMPARE(mensagens.mensagem(QStringLiteral("Continuar?"), IconeMensagem::Pergunta,
                              BotoesMensagem::OkCancelar, QString(), RespostaMensagem::Ok),
           RespostaMensagem::Cancelar);
}

// A text broken into lines by its writer keeps each line whole, and a short
// text under a long caption does not cut the caption.
void TstJanelasAuxiliares::caixaDeMensagemNoTamanhoDoTexto() {
  const QString linhas = QStringLiteral(
      "Ao marcar \"Salvar senha no logon\", o sistema não pedirá a senha novamente\n"
      "enquanto a data do último logon for a de hoje neste computador.\n"
      "Desmarque esta opção em computadores compartilhados com outras pessoas.");
  CaixaMensagem ajuda(linhas, IconeMensagem::Informacao, BotoesMensagem::Ok,
                      QStringLiteral("Divavod Eruroder"), RespostaMensagem::Ok);
  QVERIFY(abre(ajuda));
  // Measures with the label's own font, since the check concerns the label.
  const QFontMetrics fm(ajuda.rotuloTexto()->font());
  for (const QString& l : linhas.split('\n'))
    QVERIFY2(ajuda.rotuloTexto()->width() >= fm.horizontalAdvance(l), qPrintable(l));
  // The height divided by the line spacing gives 3, so no extra line is added by wrapping.
  QCOMPARE(ajuda.rotuloTexto()->height() / fm.lineSpacing(), 3);
  gravaPng(ajuda, QStringLiteral("mensagem-ajuda"));

  const QString titulo = QStringLiteral("Divavod Eruroder - Sistema de Finanças da Casa");
  CaixaMensagem curta(QStringLiteral("Já está aberto."), IconeMensagem::Critico, BotoesMensagem::Ok,
                      titulo, RespostaMensagem::Ok);
  QVERIFY(abre(curta));
  // The short text must still leave the box wide enough for the caption plus a 60-pixel margin.
  QVERIFY(curta.width() >= QFontMetrics(curta.font()).horizontalAdvance(titulo) + 60);
  gravaPng(curta, QStringLiteral("mensagem-ja-aberto"));
}

void TstJanelasAuxiliares::areaTransferenciaTextoEImagem() {
  AreaTransferenciaQt area;
  area.defineTexto(QStringLiteral("Conta de luz: 187,45"));
  QCOMPARE(area.texto(), QStringLiteral("Conta de luz: 187,45"));
  // Once text is placed on the clipboard, reading a picture back yields a null image.
  QVERIFY(area.imagem().isNull());  // text is not a picture
  QImage recibo(40, 20, QImage::Format_RGB32);
  recibo.fill(QColor(10, 200, 30));
  area.defineImagem(recibo);
  // The picture is converted to RGB32 because its format on reading back may differ from the one
  // set.
  const QImage lida = area.imagem().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(lida.size(), recibo.size());
  QCOMPARE(lida.pixelColor(5, 5), QColor(10, 200, 30));
}

void TstJanelasAuxiliares::filtroDosDialogos_data() {
  QTest::addColumn<QString>("filtro");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("só o padrão") << "*.ofx"
                               << "*.ofx *.OFX";
  QTest::newRow("descrito, vários") << "Texto (*.txt *.csv);;Todos os arquivos (*)"
                                    << "Texto (*.txt *.csv *.TXT *.CSV);;Todos os arquivos (*)";
  QTest::newRow("já com maiúsculas") << "Arquivo zip (*.zip *.ZIP)"
                                     << "Arquivo zip (*.zip *.ZIP)";
  QTest::newRow("vazio") << ""
                         << "";
}

// Where file names tell letter case apart, "*.ofx" also finds "EXTRATO.OFX".
void TstJanelasAuxiliares::filtroDosDialogos() {
  QFETCH(QString, filtro);
  QFETCH(QString, esperado);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  // On Windows and macOS the filter is expected to come back unchanged.
  esperado = filtro;
#endif
  // Each lower-case pattern gets its upper-case form added, once only: a pattern whose upper form
  // is already present, "*", and empty input all stay as they are.
  QCOMPARE(ArquivosQt::filtroDaPlataforma(filtro), esperado);
}

void TstJanelasAuxiliares::fontesPorNomeLegiveis_data() {
  QTest::addColumn<QString>("familia");
  for (const char* f : {"Comic Sans MS", "Arial", "Arial Black", "Verdana"}) QTest::newRow(f) << f;
}

// A family missing on this system resolves to its readable fallbacks, never
// to whatever face the system calls similar (with the usual desktop fonts
// installed, "Comic Sans MS" became a calligraphic italic).
void TstJanelasAuxiliares::fontesPorNomeLegiveis() {
  QFETCH(QString, familia);
  // The family and its listed fallbacks are all accepted results, and the last fallback must be
  // DejaVu Sans.
  const QStringList aceitas = QStringList{familia} + fontesAlternativas(familia);
  QVERIFY(aceitas.last() == QLatin1String("DejaVu Sans"));
  // "Nimbus Sans [urw]": the family without its foundry.
  const auto semFundidora = [](QString f) { return f.section(QLatin1String(" ["), 0, 0); };
  // QFontInfo reports the face actually resolved, not the name that was asked for.
  const QString pelaFuncao = semFundidora(QFontInfo(fonteZuq(familia, 9)).family());
  QVERIFY2(aceitas.contains(pelaFuncao), qPrintable(pelaFuncao));
  preparaEstilo();  // the stylesheet and QFont by name get the same fallbacks
  // After preparaEstilo, a plain QFont asked for by name must also resolve within the same list.
  const QString peloNome = semFundidora(QFontInfo(QFont(familia, 9)).family());
  QVERIFY2(aceitas.contains(peloNome), qPrintable(peloNome));
}

QTEST_MAIN(TstJanelasAuxiliares)
#include "tst_janelasauxiliares.moc"
