#pragma once
// The real file dialogs, clipboard and printer behind the service interfaces
// (tests use the scripted ones in src/services, one class per file).
#include "services/ServicoAreaTransferencia.h"
#include "services/ServicoArquivos.h"
#include "services/ServicoImpressora.h"

class QWidget;

namespace zuq {

// Open, save and folder dialogs; an empty result means cancelled.
class ArquivosQt : public ServicoArquivos {
 public:
  explicit ArquivosQt(QWidget* pai = nullptr) : pai_(pai) {}
  QString abrir(const QString& titulo, const QString& pastaInicial, const QString& filtro) override;
  QString salvar(const QString& titulo, const QString& caminhoSugerido,
                 const QString& filtro) override;
  QString pasta(const QString& titulo, const QString& pastaInicial) override;

  // The filter handed to the dialog. Where file names tell letter case apart
  // (and a system dialog may match patterns that way) every "*.ext" also
  // gets its upper-case form, so "*.ofx" finds "EXTRATO.OFX" too.
  static QString filtroDaPlataforma(const QString& filtro);

 private:
  QWidget* pai_;
};

// The system clipboard: text and pictures.
class AreaTransferenciaQt : public ServicoAreaTransferencia {
 public:
  QString texto() const override;
  void defineTexto(const QString& texto) override;
  QImage imagem() const override;
  void defineImagem(const QImage& imagem) override;
};

// A real printer chosen in the print dialog; the caller draws each page.
class ImpressoraQt : public ServicoImpressora {
 public:
  explicit ImpressoraQt(QWidget* pai = nullptr) : pai_(pai) {}
  bool imprime(const QString& documento, const Desenho& desenha) override;

 private:
  QWidget* pai_;
};

}  // namespace zuq
