#pragma once
// A chart beside a grid: the bars or lines of a DadosGrafico drawn with Qt
// Charts. The same drawing goes to the screen, to a PNG file and onto paper,
// and `desenhaGrafico` makes it without any window for the command line.
// A right click offers "Exportar imagem..." and "Imprimir..." through the
// run's file and printer services.
#include "util/DadosGrafico.h"

#include <QImage>
#include <QWidget>

class QChart;
class QChartView;

namespace zuq {

struct Servicos;

class GraficoZuq : public QWidget {
  Q_OBJECT

 public:
  explicit GraficoZuq(QWidget* pai = nullptr);
  // The services the right-click menu uses (none: no menu).
  void defineServicos(const Servicos* servicos) { servicos_ = servicos; }

  void define(const DadosGrafico& dados);
  const DadosGrafico& dados() const { return dados_; }
  QChart* grafico() const;

  // The chart drawn at `tamanho` pixels (the widget's own size when empty).
  QImage imagem(QSize tamanho = {}) const;
  bool salvaPng(const QString& caminho, QSize tamanho = {}) const;
  // Asks the printer service for a page and draws the chart across it.
  bool imprime() const;
  // The right-click menu's "Exportar imagem...": asks for a file name.
  bool exportaImagem() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  QChartView* vista_;
  DadosGrafico dados_;
  const Servicos* servicos_ = nullptr;
};

// The chart of `dados` drawn off screen at `tamanho` pixels on white.
QImage desenhaGrafico(const DadosGrafico& dados, QSize tamanho);

}  // namespace zuq
