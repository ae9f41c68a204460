/*
 * Tests the expense-receipt window by opening it the way the month ledger does and checking what
 * it hands back. Each test function gets a fresh AmbienteTeste with a fixed clock. Before opening
 * the window, a test loads the environment's fake clipboard, file-dialog answers or message
 * answers. abreComprovante then runs the test's checks inside the modal hook and returns the name
 * and zipped bytes the window produced. Those are compared with the receipt folder, with the month
 * saved and reloaded, and with later re-openings.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ComprovanteDespesa.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ui/frmMovDespComprovante.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Ends a modal window that a failed check left open, so a failure never
// waits for the time-out.
struct FechaSeAberta {
  QWidget& janela;
  ~FechaSeAberta() {
    // Only a JanelaZuq that is still visible is ended, so a window the test already closed does
    // not get a second fechada.
    auto* j = qobject_cast<JanelaZuq*>(&janela);
    if (j && j->isVisible()) {
      j->hide();
      emit j->fechada();
    }
  }
};

// A picture with a pattern that survives PNG exactly, larger than the
// window so that it scrolls.
QImage figura(int largura = 900, int altura = 700) {
  // Red is x*6 mod 256, green is y*8 mod 256 and blue is always 120, so no pixel is ever white.
  // For example, pixel (50, 40) is qRgb(44, 64, 120).
  QImage i(largura, altura, QImage::Format_RGB32);
  for (int y = 0; y < altura; ++y)
    for (int x = 0; x < largura; ++x) i.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, 120));
  return i;
}

QByteArray leArquivo(const QString& caminho) {
  QFile f(caminho);
  // An unreadable or missing file gives an empty array, so comparing it with a non-empty zip fails
  // instead of crashing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The receipt of one expense line, opened modally by the month ledger from
// the line's receipt button.
class TstFrmMovDespComprovante : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void colarImagemSobreviveGravacaoEOutroMes();
  void colarSemImagemNaoMudaNada();
  void arquivoQueNaoEImagem();
  void apagarEFechar();
  void imprimirEmPdf();

 private:
  // Opens the window as the ledger does for the line (February 2007,
  // Telefone-003, item 1), runs `acoes` on it and returns what it handed
  // back.
  QVariantMap abreComprovante(const QString& chave, const QByteArray& zip,
                              const std::function<void(frmMovDespComprovante&)>& acoes);
  // This is the receipt folder from the environment's context, so it is only valid between init
  // and cleanup.
  QString pasta() const { return a_->ctx->sPathComprovantes; }
  std::unique_ptr<AmbienteTeste> a_;
};

void TstFrmMovDespComprovante::init() {
  // The fixed clock puts 20070201143500 into the name of any receipt pasted now, so tests can
  // predict that name.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 2, 1), QTime(14, 35)));
  QVERIFY(a_->inicia());
}

// Dropping the environment here means every test function starts with an empty folder, database
// and message log.
void TstFrmMovDespComprovante::cleanup() { a_.reset(); }

QVariantMap TstFrmMovDespComprovante::abreComprovante(
    const QString& chave, const QByteArray& zip,
    const std::function<void(frmMovDespComprovante&)>& acoes) {
  // dono is the parent of the modal window. principal.abreModal blocks until the window closes, so
  // every check must run inside the hook.
  PrincipalTeste principal(*a_->ctx);
  QWidget dono;
  bool abriu = false;
  // FechaSeAberta is built first, so its destructor ends the window even when a QVERIFY returns
  // early from the lambda. processa lets pending events settle before acoes looks at the layout.
  aoAbrirModal(&dono, [&](QWidget& w) {
    FechaSeAberta fecha{w};
    auto* j = qobject_cast<frmMovDespComprovante*>(&w);
    QVERIFY(j);
    abriu = true;
    processa();
    acoes(*j);
  });
  QVariantMap retorno;
  // anoMes, codDespesa, item and titulo describe the ledger line. chave is the stored receipt name
  // and comprovante is its zip, and both are empty when the line has no receipt yet.
  const int r =
      principal.abreModal(QStringLiteral("frmMovDespComprovante"),
                          {{QStringLiteral("anoMes"), QStringLiteral("200702")},
                           {QStringLiteral("codDespesa"), 3},
                           {QStringLiteral("item"), 1},
                           {QStringLiteral("titulo"), QStringLiteral("2007\\02 - Telefone-003")},
                           {QStringLiteral("chave"), chave},
                           {QStringLiteral("comprovante"), zip}},
                          &dono, &retorno);
  // These are only warnings. The caller's checks on the returned map are what fail the test.
  if (!abriu) qWarning("a janela do comprovante não abriu");
  if (r != 1) qWarning("resultado %d", r);
  return retorno;
}

void TstFrmMovDespComprovante::colarImagemSobreviveGravacaoEOutroMes() {
  // The expected name joins the line's 200702, 003 and 1 with the clock's 20070201143500.
  const QString nome = QStringLiteral("Comprovante2007020031") + QStringLiteral("20070201143500");
  a_->areaTransferencia.defineImagem(figura());
  QVariantMap r = abreComprovante({}, {}, [&](frmMovDespComprovante& j) {
    QCOMPARE(j.windowTitle(), QStringLiteral("Movimentação de Vuvovize (Comprovante de Pgto)"));
    QCOMPARE(j.ssfrmComprovante->title(),
             QStringLiteral("Comprovante de Pagamento:  2007\\02 - Telefone-003 Item: 1"));
    // Nothing yet: the instructions show, nothing to remove or print.
    const int alturaVazio = j.ssfrmComprovante->height();
    for (QLabel* l : j.ssfrmComprovante->findChildren<QLabel*>()) QVERIFY(l->isVisible());
    QVERIFY(!j.cmdImprimir->isEnabled() && !j.cmdLimparImg->isEnabled());
    QVERIFY(!j.Mainpicture->verticalScrollBar()->isVisible());
    gravaPng(j, QStringLiteral("frmMovDespComprovante-vazio"));

    clica(j.cmdCapturaImg);
    QCOMPARE(j.nomeAtual(), nome);
    QVERIFY(j.imgComprovante->isVisible());
    // The frame closes over the instructions and leaves the room to the
    // picture.
    QVERIFY(j.ssfrmComprovante->height() < alturaVazio);
    for (QLabel* l : j.ssfrmComprovante->findChildren<QLabel*>()) QVERIFY(!l->isVisible());
    QVERIFY(j.cmdImprimir->isEnabled());
    // The picture is larger than its area: both bars scroll.
    QVERIFY(j.Mainpicture->verticalScrollBar()->maximum() > 0);
    QVERIFY(j.Mainpicture->horizontalScrollBar()->maximum() > 0);
    gravaPng(j, QStringLiteral("frmMovDespComprovante"));
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), nome);
  const QByteArray zip = r.value(QStringLiteral("comprovante")).toByteArray();
  // The bytes handed back must equal the file the window wrote to the receipt folder.
  QCOMPARE(leArquivo(caminhoComprovante(pasta(), nome)), zip);
  const auto conteudo = LeComprovanteDeBytes(zip);
  QVERIFY(conteudo);
  QCOMPARE(conteudo->arquivo, nome + QStringLiteral(".png"));
  // The decoded PNG may come back in another format, so it is converted before comparing it pixel
  // for pixel.
  QCOMPARE(conteudo->imagem.convertToFormat(QImage::Format_RGB32), figura());

  // The ledger keeps it with the line and saves the month; another month is
  // loaded, then February again.
  QVERIFY(
      a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                             "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                             "CodTipo, ObsMovimento) VALUES ('200702',3,1,0,0,0,'89,90',0,1,' ')"))
          .ok());
  // The single inserted row is the only line in February, which is why despesas[0] is the line the
  // receipt belongs to.
  auto fevereiro = carregaMes(*a_->ctx, QStringLiteral("200702"));
  QVERIFY(fevereiro);
  fevereiro->despesas[0].nomeComprovante = nome;
  fevereiro->despesas[0].comprovante = zip;
  QVERIFY(gravaDespesasMes(*a_->ctx, *fevereiro).ok);
  auto marco = carregaMes(*a_->ctx, QStringLiteral("200703"));
  // Writing March's receipts to the folder removes February's file, as the next check shows.
  // Reloading February then has to bring it back from the database.
  QVERIFY(marco && EscreveComprovantesNaPasta(pasta(), marco->despesas));
  QVERIFY(!QFile::exists(caminhoComprovante(pasta(), nome)));
  fevereiro = carregaMes(*a_->ctx, QStringLiteral("200702"));
  QVERIFY(fevereiro && EscreveComprovantesNaPasta(pasta(), fevereiro->despesas));

  // Reopened from the folder, and closed without changes: same name, same
  // bytes, nothing asked.
  a_->relogio.define(QDateTime(QDate(2007, 2, 2), QTime(9, 0)));
  // The clock is moved so that any re-saving would produce a different name. Clearing the log lets
  // the check below prove that closing asked nothing.
  a_->mensagens.limpa();
  r = abreComprovante(nome, {}, [&](frmMovDespComprovante& j) {
    QCOMPARE(j.nomeAtual(), nome);
    QCOMPARE(j.imagemAtual().convertToFormat(QImage::Format_RGB32), figura());
    QVERIFY(j.cmdLimparImg->isEnabled());
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), nome);
  QCOMPARE(r.value(QStringLiteral("comprovante")).toByteArray(), zip);
  QVERIFY(a_->mensagens.registros().isEmpty());

  // "Carregar Original" after a new paste goes back to the stored one.
  a_->areaTransferencia.defineImagem(figura(50, 40));
  // This time the stored zip is passed as well. A new paste takes a new name, and cmdCompAtual
  // restores both the stored name and the 900x700 picture.
  r = abreComprovante(nome, zip, [&](frmMovDespComprovante& j) {
    clica(j.cmdCapturaImg);
    QVERIFY(j.nomeAtual() != nome);
    QCOMPARE(j.imagemAtual().size(), QSize(50, 40));
    clica(j.cmdCompAtual);
    QCOMPARE(j.nomeAtual(), nome);
    QCOMPARE(j.imagemAtual().size(), QSize(900, 700));
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), nome);
}

void TstFrmMovDespComprovante::colarSemImagemNaoMudaNada() {
  // GravaImagemComprovante writes a receipt into the folder and returns its name and zip, which
  // are used as the stored receipt of the line.
  const auto recibo = GravaImagemComprovante(pasta(), QStringLiteral("Comprovante1"), figura());
  QVERIFY(recibo);
  // The clipboard holds text only, so the paste must leave the stored receipt untouched.
  a_->areaTransferencia.defineTexto(QStringLiteral("só texto"));
  const QVariantMap r = abreComprovante(recibo->nome, recibo->zip, [&](frmMovDespComprovante& j) {
    clica(j.cmdCapturaImg);
    QCOMPARE(a_->mensagens.ultimo().texto,
             QStringLiteral("Não há imagem na área de transferência"));
    QCOMPARE(j.nomeAtual(), recibo->nome);
    QVERIFY(!j.imagemAtual().isNull());
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), recibo->nome);
  QCOMPARE(r.value(QStringLiteral("comprovante")).toByteArray(), recibo->zip);
}

void TstFrmMovDespComprovante::arquivoQueNaoEImagem() {
  QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  // The filler bytes take values from 0 to 250, so the file is large and no image reader accepts
  // it.
  for (int i = 0; i < 3000; ++i) pdf.append(char(i * 37 % 251));
  pdf.append("\n%%EOF\n");
  const QString origem = a_->pasta.filePath(QStringLiteral("Boleto Março.pdf"));
  {
    QFile f(origem);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
  }
  // A non-image receipt takes PrefixoArquivoBinario in front of the usual name.
  const QString nome = PrefixoArquivoBinario + QStringLiteral("Comprovante2007020031") +
                       QStringLiteral("20070201143500");

  // Cancelled dialog first: "Arquivo Inválido!" and nothing changes.
  a_->arquivos.responde(QString());
  a_->arquivos.responde(origem);
  // The two queued file-dialog answers are used in order: the first click gets the cancelled
  // dialog, the second gets origem.
  QVariantMap r = abreComprovante({}, {}, [&](frmMovDespComprovante& j) {
    clica(j.cmdImpComp);
    QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Arquivo Inválido!"));
    QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
    QVERIFY(j.nomeAtual().isEmpty());

    clica(j.cmdImpComp);
    QVERIFY(a_->mensagens.ultimo().texto.startsWith(
        QStringLiteral("Arquivo não é uma imagem. Será gravado o arquivo binário\n")));
    QCOMPARE(a_->mensagens.ultimo().botoes, BotoesMensagem::Ok);
    QCOMPARE(j.nomeAtual(), nome);
    QVERIFY(j.imgArquivoBinario->isVisible());
    QVERIFY(!j.imgComprovante->isVisible());
    // The tooltip shows the folder path in native separators, followed by the stored file.
    QVERIFY(j.imgArquivoBinario->toolTip().startsWith(
        QStringLiteral(" Gravado em ") + QDir::toNativeSeparators(pasta() + QLatin1Char('/'))));
    QVERIFY(j.lblArquivoBinario->text().startsWith(QStringLiteral("Boleto Março.pdf\n")));
    // Printing stays off for a binary receipt, even though it has a name.
    QVERIFY(!j.cmdImprimir->isEnabled());
    gravaPng(j, QStringLiteral("frmMovDespComprovante-arquivo"));
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), nome);
  const QByteArray zip = r.value(QStringLiteral("comprovante")).toByteArray();
  QCOMPARE(leArquivo(caminhoComprovante(pasta(), nome)), zip);

  // Reopened: the icon again, the same name; the file comes out byte for
  // byte under its own name.
  r = abreComprovante(nome, zip, [&](frmMovDespComprovante& j) {
    QCOMPARE(j.nomeAtual(), nome);
    QVERIFY(j.imgArquivoBinario->isVisible());
    j.close();
  });
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), nome);
  // ExtraiComprovante unpacks the zip into the folder saida and returns the path under the
  // original file name.
  const QString saida = ExtraiComprovante(r.value(QStringLiteral("comprovante")).toByteArray(),
                                          nome, a_->pasta.filePath(QStringLiteral("saida")));
  QVERIFY(saida.endsWith(QStringLiteral("/Boleto Março.pdf")));
  QCOMPARE(leArquivo(saida), pdf);
}

void TstFrmMovDespComprovante::apagarEFechar() {
  const auto recibo = GravaImagemComprovante(pasta(), QStringLiteral("Comprovante1"), figura());
  QVERIFY(recibo);
  // This question is asked when the window is closed with no receipt.
  const QString pergunta = QStringLiteral("Não há comprovante! \nDeseja realmente sair da tela?");
  const QVariantMap r = abreComprovante(recibo->nome, recibo->zip, [&](frmMovDespComprovante& j) {
    clica(j.cmdLimparImg);
    QVERIFY(j.nomeAtual().isEmpty());
    QVERIFY(!j.imgComprovante->isVisible());
    // No keeps the window open; Yes closes it without a receipt.
    a_->mensagens.responde(RespostaMensagem::Nao);
    j.close();
    QCOMPARE(a_->mensagens.ultimo().texto, pergunta);
    QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
    QCOMPARE(a_->mensagens.ultimo().botoes, BotoesMensagem::SimNao);
    QVERIFY(j.isVisible());
    a_->mensagens.responde(RespostaMensagem::Sim);
    j.close();
    QVERIFY(!j.isVisible());
  });
  // Closing with Yes hands back an empty name and an empty zip, which removes the receipt from the
  // line.
  QCOMPARE(r.value(QStringLiteral("nome")).toString(), QString());
  QVERIFY(r.value(QStringLiteral("comprovante")).toByteArray().isEmpty());
}

void TstFrmMovDespComprovante::imprimirEmPdf() {
  // At 2400 pixels wide, the picture is far wider than a printed page.
  const auto recibo =
      GravaImagemComprovante(pasta(), QStringLiteral("Comprovante1"), figura(2400, 600));
  QVERIFY(recibo);
  abreComprovante(recibo->nome, recibo->zip, [&](frmMovDespComprovante& j) {
    clica(j.cmdImprimir);
    j.close();
  });
  // Exactly one document must reach the environment's printer.
  QCOMPARE(a_->impressora.documentos.size(), 1);
  // Wider than the page: scaled down so that its right end is printed.
  const QImage& pagina = a_->impressora.ultimaPagina;
  QVERIFY(!pagina.isNull());
  // The pattern never contains white, so a non-white pixel near the top-right corner means the
  // picture's right end reached the page.
  QVERIFY(pagina.pixelColor(pagina.width() - 5, 5) != QColor(Qt::white));
  // The printed output also lands as impresso.pdf in the test folder, and it must not be empty.
  QVERIFY(QFileInfo(a_->pasta.filePath(QStringLiteral("impresso.pdf"))).size() > 0);
}

// QTEST_MAIN runs each private slot, with init before it and cleanup after it.
QTEST_MAIN(TstFrmMovDespComprovante)
#include "tst_frmMovDespComprovante.moc"
