#pragma once
// Scripted versions of the file, clipboard, printer, progress and clock
// services, for tests and for the command-line tool.
#include "services/Relogio.h"
#include "services/ServicoAreaTransferencia.h"
#include "services/ServicoArquivos.h"
#include "services/ServicoImpressora.h"
#include "services/ServicoProgresso.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace zuq {

// Answers file dialogs from a queue (empty = cancelled) and records the asks.
class ArquivosRoteirizados : public ServicoArquivos {
 public:
  void responde(const QString& caminho) { respostas_.enqueue(caminho); }
  QString abrir(const QString& titulo, const QString& pastaInicial, const QString& filtro) override;
  QString salvar(const QString& titulo, const QString& caminhoSugerido,
                 const QString& filtro) override;
  QString pasta(const QString& titulo, const QString& pastaInicial) override;
  QStringList pedidos;  // "abrir|titulo|pasta|filtro" ...

 private:
  QString proxima() { return respostas_.isEmpty() ? QString() : respostas_.dequeue(); }
  QQueue<QString> respostas_;
};

// A clipboard in memory.
class AreaTransferenciaMemoria : public ServicoAreaTransferencia {
 public:
  QString texto() const override { return texto_; }
  void defineTexto(const QString& t) override {
    texto_ = t;
    imagem_ = QImage();
  }
  QImage imagem() const override { return imagem_; }
  void defineImagem(const QImage& i) override {
    imagem_ = i;
    texto_.clear();
  }

 private:
  QString texto_;
  QImage imagem_;
};

// Prints into a PDF file (one page per call) and keeps the page as a picture.
class ImpressoraPdf : public ServicoImpressora {
 public:
  explicit ImpressoraPdf(QString caminhoPdf = QString()) : caminho_(std::move(caminhoPdf)) {}
  bool imprime(const QString& documento, const Desenho& desenha) override;
  QStringList documentos;
  QImage ultimaPagina;

 private:
  QString caminho_;
};

// Records progress calls.
class ProgressoRegistrado : public ServicoProgresso {
 public:
  void inicia(const QString& legenda) override { eventos << QStringLiteral("inicia:") + legenda; }
  void rotulo(const QString& texto) override { eventos << QStringLiteral("rotulo:") + texto; }
  void percentual(int valor, const QString& texto) override {
    valores << valor;
    if (!texto.isEmpty()) eventos << QStringLiteral("percentual:") + texto;
  }
  void termina() override { eventos << QStringLiteral("termina"); }
  bool cancelado() const override { return cancelar; }
  QStringList eventos;
  QList<int> valores;
  bool cancelar = false;
};

// A clock that shows the time it is told.
class RelogioFixo : public Relogio {
 public:
  explicit RelogioFixo(QDateTime agora = QDateTime::currentDateTime()) : agora_(agora) {}
  QDateTime agora() const override { return agora_; }
  void define(const QDateTime& agora) { agora_ = agora; }

 private:
  QDateTime agora_;
};

}  // namespace zuq
