#pragma once
// Long work told to the progress service in steps: each step has its text
// and its share of the whole (0..100), and what is done inside a step is
// passed on at most every 50 ms. The wait window thus keeps moving and the
// program keeps handling its events, without the work paying for a repaint
// per row. Without a service nothing is told.
#include <QElapsedTimer>
#include <QString>

namespace zuq {

class ServicoProgresso;

class AvisoProgresso {
 public:
  static constexpr int IntervaloMs = 50;

  // Starts the service (inicia) with the caption.
  AvisoProgresso(ServicoProgresso* servico, const QString& legenda);
  // Ends it (termina), whatever happened.
  ~AvisoProgresso();
  AvisoProgresso(const AvisoProgresso&) = delete;
  AvisoProgresso& operator=(const AvisoProgresso&) = delete;

  // A new step covering inicio..fim of the whole: its text is shown at once,
  // its start value like any other.
  void etapa(const QString& texto, int inicio, int fim);
  // How far the current step is (feito of total); told only when 50 ms have
  // passed since the last report.
  void avanca(qint64 feito, qint64 total);
  // The whole work is done: 100 is told.
  void conclui();

 private:
  void informa(int valor, bool sempre);

  ServicoProgresso* servico_;
  QElapsedTimer desdeUltimo_;
  int inicio_ = 0;
  int fim_ = 100;
  int ultimo_ = -1;
};

}  // namespace zuq
