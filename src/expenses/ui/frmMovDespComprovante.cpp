/*
 * Shows and edits the receipt of one expense line, handed in through defineValores and handed back
 * through valoresDeRetorno. The working receipt is held in nome_, zip_ (its stored archive bytes),
 * imagem_, arquivo_ and pendente_. Each action first resets them with limpa, then fills them, and
 * mostra redraws the whole window from them. A picture can come from the stored receipt, from the
 * clipboard or from an imported file; any other imported file is kept as an archive and shown as
 * an icon. Closing asks when there is no receipt, writes a pasted picture's archive, and only then
 * publishes the name for the caller.
 */
#include "expenses/ui/frmMovDespComprovante.h"

#include "context/ContextoSistema.h"
#include "expenses/ComprovanteDespesa.h"
#include "services/Relogio.h"
#include "services/ServicoAreaTransferencia.h"
#include "services/ServicoArquivos.h"
#include "services/ServicoImpressora.h"
#include "services/ServicoMensagens.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace zuq {

namespace {

const QString MensagemSemImagemColar = QStringLiteral("Não há imagem na área de transferência");
const QString PerguntaSairSemComprovante =
    QStringLiteral("Não há comprovante! \nDeseja realmente sair da tela?");
const QString MensagemArquivoInvalido = QStringLiteral("Arquivo Inválido!");
const QString MensagemArquivoBinario =
    QStringLiteral("Arquivo não é uma imagem. Será gravado o arquivo binário");

// How to put a receipt on the clipboard on this desktop.
const char* const Instrucoes[] = {
    "1. Abra a janela que mostra o comprovante (o site do banco, o e-mail, o aplicativo).",
    "2. Copie a tela: Alt + Print Screen copia a janela ativa (em alguns ambientes, Ctrl + Alt + "
    "Print Screen), ou use a ferramenta de captura de tela com a opção de copiar.",
    "3. Volte a esta janela e clique em \"Colar Imagem (Alt + Print + Screen)\".",
    "4. Um arquivo (foto, PDF, planilha) entra por \"Importar arquivo\".",
};

}  // namespace

// Ends with mostra() on the empty state, so the instructions show until defineValores loads a
// line.
frmMovDespComprovante::frmMovDespComprovante(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovDespComprovante"),
                QStringLiteral("Movimentação de Vuvovize (Comprovante de Pgto)")) {
  ssfrmComprovante = new QGroupBox(this);
  ssfrmComprovante->setObjectName(QStringLiteral("ssfrmComprovante"));
  // Turning off autoDefault keeps any of these buttons from becoming the default one that Enter
  // would press.
  auto novoBotao = [this](const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, ssfrmComprovante);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  cmdCapturaImg = novoBotao(QStringLiteral("Colar Imagem (Alt + Print + Screen)"), "cmdCapturaImg");
  cmdImpComp = novoBotao(QStringLiteral("Importar arquivo"), "cmdImpComp");
  cmdLimparImg = novoBotao(QStringLiteral("Apagar"), "cmdLimparImg");
  cmdCompAtual = novoBotao(QStringLiteral("Carregar Original"), "cmdCompAtual");
  cmdImprimir = novoBotao(QStringLiteral("Imprimir"), "cmdImprimir");
  connect(cmdCapturaImg, &QPushButton::clicked, this, &frmMovDespComprovante::ColaImagem);
  connect(cmdImpComp, &QPushButton::clicked, this, &frmMovDespComprovante::ImportaArquivo);
  connect(cmdLimparImg, &QPushButton::clicked, this, &frmMovDespComprovante::Apagar);
  // "Carregar Original" reloads from the values handed in, dropping whatever was pasted, imported
  // or cleared since.
  connect(cmdCompAtual, &QPushButton::clicked, this, &frmMovDespComprovante::CarregaForm);
  connect(cmdImprimir, &QPushButton::clicked, this, &frmMovDespComprovante::Imprimir);

  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(6);
  for (QPushButton* b : {cmdCapturaImg, cmdImpComp, cmdLimparImg, cmdCompAtual, cmdImprimir})
    botoes->addWidget(b);
  botoes->addStretch(1);
  auto* quadro = new QVBoxLayout(ssfrmComprovante);
  quadro->setSpacing(6);
  quadro->addLayout(botoes);
  // The labels are kept in instrucoes_ so mostra can hide them once there is a receipt.
  for (const char* texto : Instrucoes) {
    auto* linha = new QLabel(QString::fromUtf8(texto), ssfrmComprovante);
    linha->setWordWrap(true);
    instrucoes_ << linha;
    quadro->addWidget(linha);
  }

  Mainpicture = new QScrollArea(this);
  Mainpicture->setObjectName(QStringLiteral("Mainpicture"));
  Mainpicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Mainpicture->setBackgroundRole(QPalette::Base);
  // Integer division gives a step of 6 pixels.
  Mainpicture->verticalScrollBar()->setSingleStep(100 / 15);
  Mainpicture->horizontalScrollBar()->setSingleStep(100 / 15);
  auto* area = new QWidget(Mainpicture);
  area->setObjectName(QStringLiteral("areaComprovante"));
  imgComprovante = new QLabel(area);
  imgComprovante->setObjectName(QStringLiteral("imgComprovante"));
  imgComprovante->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A file that is not a picture: its icon, its name and size beside it.
  painelArquivo_ = new QWidget(area);
  imgArquivoBinario = new QLabel(painelArquivo_);
  imgArquivoBinario->setObjectName(QStringLiteral("imgArquivoBinario"));
  lblArquivoBinario = new QLabel(painelArquivo_);
  lblArquivoBinario->setObjectName(QStringLiteral("lblArquivoBinario"));
  lblArquivoBinario->setTextFormat(Qt::PlainText);
  lblArquivoBinario->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* lArquivo = new QHBoxLayout(painelArquivo_);
  lArquivo->setContentsMargins(12, 12, 12, 12);
  lArquivo->setSpacing(10);
  lArquivo->addWidget(imgArquivoBinario);
  lArquivo->addWidget(lblArquivoBinario, 1);
  // Said in the empty area while there is no receipt (greyed, as a hint).
  lblSemComprovante_ = new QLabel(QStringLiteral("Esta despesa não tem comprovante."), area);
  lblSemComprovante_->setAlignment(Qt::AlignCenter);
  lblSemComprovante_->setEnabled(false);
  auto* la = new QVBoxLayout(area);
  la->setContentsMargins(0, 0, 0, 0);
  la->setSpacing(0);
  la->addWidget(imgComprovante, 0, Qt::AlignLeft | Qt::AlignTop);
  la->addWidget(painelArquivo_, 0, Qt::AlignLeft | Qt::AlignTop);
  // Stretch 1 lets the hint fill the empty area, so its centred text sits in the middle.
  la->addWidget(lblSemComprovante_, 1);
  la->addStretch(0);
  Mainpicture->setWidget(area);
  // The inner widget follows the viewport's size; scrollbars appear once the picture is larger
  // than the viewport.
  Mainpicture->setWidgetResizable(true);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(8, 8, 8, 8);
  l->setSpacing(8);
  l->addWidget(ssfrmComprovante);
  l->addWidget(Mainpicture, 1);

  resize(780, 560);
  setMinimumSize(560, 360);
  mostra();
}

QString frmMovDespComprovante::pasta() const { return ctx().sPathComprovantes; }

// Built from the line's month, expense code and item plus the clock's current time, so each paste
// or import gets its own name.
QString frmMovDespComprovante::novoNome() const {
  return NomeComprovante(var_Comprovante_ANOMES, var_Comprovante_CODDESP, var_Comprovante_ITEM,
                         ctx().relogio().agora());
}

// Missing keys become an empty string or 0. The month and key are trimmed before use, and the line
// is loaded at once.
void frmMovDespComprovante::defineValores(const QVariantMap& valores) {
  var_Comprovante_ANOMES = valores.value(QStringLiteral("anoMes")).toString().trimmed();
  var_Comprovante_CODDESP = valores.value(QStringLiteral("codDespesa")).toInt();
  var_Comprovante_ITEM = valores.value(QStringLiteral("item")).toInt();
  var_Comprovante_Titulo = valores.value(QStringLiteral("titulo")).toString();
  var_Comprovante_Chave = valores.value(QStringLiteral("chave")).toString().trimmed();
  var_Comprovante_Arquivo = valores.value(QStringLiteral("comprovante")).toByteArray();
  CarregaForm();
}

// A cleared receipt hands back an empty name and no bytes. sNomeComprovante is set only by
// closeEvent, so before a completed close this returns its earlier value.
QVariantMap frmMovDespComprovante::valoresDeRetorno() const {
  return {{QStringLiteral("nome"), sNomeComprovante},
          {QStringLiteral("comprovante"), sNomeComprovante.isEmpty() ? QByteArray() : zip_}};
}

// Resets only the working receipt; the values handed in and sNomeComprovante stay.
void frmMovDespComprovante::limpa() {
  nome_.clear();
  zip_.clear();
  imagem_ = QImage();
  arquivo_ = false;
  pendente_ = false;
}

// Bytes handed in take precedence; the file at the key's path in the receipts folder is read only
// when none came.
void frmMovDespComprovante::CarregaForm() {
  limpa();
  ssfrmComprovante->setTitle(QStringLiteral("Comprovante de Pagamento:  ") +
                             var_Comprovante_Titulo + QStringLiteral(" Item: ") +
                             QString::number(var_Comprovante_ITEM));
  const QString chave = var_Comprovante_Chave;
  // With an empty key the window stays empty and shows the instructions.
  if (!chave.isEmpty()) {
    QByteArray bytes = var_Comprovante_Arquivo;
    if (bytes.isEmpty()) {
      QFile f(caminhoComprovante(pasta(), chave));
      if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    // Taken as a file even when no bytes were found; mostra then reports that the archive could
    // not be read.
    if (comprovanteEhArquivo(chave)) {
      // Shown as the icon, under the name handed in.
      nome_ = chave;
      zip_ = bytes;
      arquivo_ = true;
    } else if (!bytes.isEmpty()) {
      // Otherwise a receipt is shown only when the bytes decode to a non-null picture. For
      // example, a key whose file is missing and with no bytes handed in leaves the window empty.
      if (const auto c = LeComprovanteDeBytes(bytes); c && !c->imagem.isNull()) {
        nome_ = chave;
        zip_ = bytes;
        imagem_ = c->imagem;
      }
    }
  }
  mostra();
}

// Derives every widget from the working state: a non-null image shows the picture, arquivo_ shows
// the file panel. Printing needs a picture, while "Apagar" needs either a picture or a file.
void frmMovDespComprovante::mostra() {
  const bool temImagem = !imagem_.isNull();
  imgComprovante->setVisible(temImagem);
  imgComprovante->setPixmap(temImagem ? QPixmap::fromImage(imagem_) : QPixmap());
  painelArquivo_->setVisible(arquivo_);
  if (arquivo_) {
    // The archive is read on each redraw for the original file name and the size of its data.
    const auto c = LeComprovanteDeBytes(zip_);
    const QPixmap icone = style()->standardIcon(QStyle::SP_FileIcon).pixmap(48, 48);
    imgArquivoBinario->setPixmap(icone);
    imgArquivoBinario->setToolTip(QStringLiteral(" Gravado em ") +
                                  QDir::toNativeSeparators(pasta() + QLatin1Char('/')));
    // One decimal in Brazilian format, e.g. 1536 bytes shows as "1,5 KB".
    lblArquivoBinario->setText(
        c ? c->arquivo + QStringLiteral("\n") +
                QLocale(QLocale::Portuguese, QLocale::Brazil)
                    .formattedDataSize(c->dados.size(), 1, QLocale::DataSizeTraditionalFormat) +
                QStringLiteral(" — guardado como está (não é uma imagem)")
          : QStringLiteral("O arquivo do comprovante não pôde ser lido."));
  }
  // The instructions show while there is no receipt.
  const bool vazio = !temImagem && !arquivo_;
  for (QLabel* l : instrucoes_) l->setVisible(vazio);
  lblSemComprovante_->setVisible(vazio);
  cmdImprimir->setEnabled(temImagem);
  cmdLimparImg->setEnabled(!vazio);
  // Each redraw starts at the top-left corner.
  Mainpicture->horizontalScrollBar()->setValue(0);
  Mainpicture->verticalScrollBar()->setValue(0);
}

// With no clipboard service or no picture on it, only a message shows and the current receipt
// stays. A pasted picture has no archive yet: pendente_ defers writing it to closeEvent.
void frmMovDespComprovante::ColaImagem() {
  ServicoAreaTransferencia* area = ctx().servicos().areaTransferencia;
  const QImage imagem = area ? area->imagem() : QImage();
  if (imagem.isNull()) {
    ctx().mensagens().critico(MensagemSemImagemColar, windowTitle());
    return;
  }
  limpa();
  imagem_ = imagem;
  nome_ = novoNome();
  pendente_ = true;
  mostra();
}

// A cancelled choice, a missing file service or a path that is not a regular file shows a message
// and reloads the values handed in.
void frmMovDespComprovante::ImportaArquivo() {
  ServicoMensagens& msg = ctx().mensagens();
  ServicoArquivos* arquivos = ctx().servicos().arquivos;
  const QString arquivo =
      arquivos ? arquivos->abrir(QStringLiteral("Importar arquivo"), QDir::homePath(),
                                 QStringLiteral("Todos os arquivos (*)"))
               : QString();
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
    msg.critico(MensagemArquivoInvalido, windowTitle());
    CarregaForm();
    return;
  }
  // Cleared before storing, so a failed store leaves the window empty, showing the error.
  limpa();
  QImage imagem;
  // Fills imagem when the file reads as a picture; otherwise the file is still stored, after the
  // notice.
  const bool ehImagem = arquivoEhImagem(arquivo, &imagem);
  if (!ehImagem)
    msg.mensagem(
        MensagemArquivoBinario + QStringLiteral("\n") +
            QStringLiteral("O conteúdo do arquivo não é uma imagem que o programa mostre."),
        IconeMensagem::Informacao, BotoesMensagem::Ok, windowTitle());
  QString erro;
  std::optional<ComprovanteGravado> gravado;
  {
    // The busy cursor lasts only for this block, ending before any message.
    CursorEspera espera;
    gravado = GravaArquivoComprovante(pasta(), novoNome(), arquivo, &erro);
  }
  if (!gravado) {
    msg.critico(erro, windowTitle());
  } else {
    nome_ = gravado->nome;
    zip_ = gravado->zip;
    // An imported picture is shown as a picture and already has its archive. pendente_ stays
    // false, so closing does not write it again.
    arquivo_ = !ehImagem;
    if (ehImagem) imagem_ = imagem;
  }
  mostra();
}

// Clears only the window's state; closing then asks, and "Carregar Original" brings back the
// receipt handed in.
void frmMovDespComprovante::Apagar() {
  limpa();
  mostra();
}

void frmMovDespComprovante::Imprimir() {
  ServicoImpressora* impressora = ctx().servicos().impressora;
  // Nothing happens without a picture or without a printer service; a file receipt cannot be
  // printed.
  if (imagem_.isNull() || !impressora) return;
  ImprimeComprovante(*impressora, imagem_, ssfrmComprovante->title());
}

// With no receipt, any answer other than "Sim" (the default is "Não") keeps the window open. A
// pending pasted picture is written to its archive under nome_ first. For example, paste then
// close: zip_ receives the archive and the caller gets name and bytes.
void frmMovDespComprovante::closeEvent(QCloseEvent* evento) {
  ServicoMensagens& msg = ctx().mensagens();
  if (nome_.isEmpty()) {
    if (msg.mensagem(PerguntaSairSemComprovante, IconeMensagem::Critico, BotoesMensagem::SimNao,
                     windowTitle(), RespostaMensagem::Nao) != RespostaMensagem::Sim) {
      evento->ignore();
      return;
    }
  } else if (pendente_) {
    // A pasted picture goes into its archive now; when it cannot, nothing is
    // lost: the window stays open with the picture.
    QString erro;
    std::optional<ComprovanteGravado> gravado;
    {
      CursorEspera espera;
      gravado = GravaImagemComprovante(pasta(), nome_, imagem_, &erro);
    }
    if (!gravado) {
      msg.critico(erro, windowTitle());
      evento->ignore();
      return;
    }
    zip_ = gravado->zip;
    pendente_ = false;
  }
  // Published only here, so valoresDeRetorno reflects a completed close.
  sNomeComprovante = nome_;
  // Result 1 in every path that reaches here, including a confirmed exit without a receipt.
  defineResultado(1);
  JanelaZuq::closeEvent(evento);
}

}  // namespace zuq
