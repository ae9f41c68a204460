#include "kit/IconesZuq.h"

#include <QPainter>
#include <QPainterPath>

namespace zuq::IconesZuq {

namespace {

// Every picture is drawn on a 32 x 32 grid.
void cadeado(QPainter& p) {
  p.setPen(QPen(QColor(110, 118, 129), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath arco;
  arco.moveTo(10, 15);
  arco.lineTo(10, 11);
  arco.arcTo(QRectF(10, 4, 12, 12), 180, -180);
  arco.lineTo(22, 15);
  p.drawPath(arco);
  QLinearGradient ouro(0, 14, 0, 29);
  ouro.setColorAt(0, QColor(250, 204, 84));
  ouro.setColorAt(1, QColor(214, 150, 22));
  p.setPen(QPen(QColor(160, 110, 10), 1.2));
  p.setBrush(ouro);
  p.drawRoundedRect(QRectF(6.5, 14, 19, 15), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 80, 5));
  p.drawEllipse(QPointF(16, 20.5), 2.2, 2.2);
  p.drawRect(QRectF(15.1, 21, 1.8, 4.5));
}

void documento(QPainter& p) {
  QPainterPath folha;
  folha.moveTo(7, 3.5);
  folha.lineTo(19, 3.5);
  folha.lineTo(25, 9.5);
  folha.lineTo(25, 28.5);
  folha.lineTo(7, 28.5);
  folha.closeSubpath();
  p.setPen(QPen(QColor(47, 111, 196), 1.4));
  p.setBrush(QColor(246, 250, 255));
  p.drawPath(folha);
  p.setBrush(QColor(200, 220, 245));
  QPainterPath dobra;
  dobra.moveTo(19, 3.5);
  dobra.lineTo(19, 9.5);
  dobra.lineTo(25, 9.5);
  p.drawPath(dobra);
  p.setPen(QPen(QColor(47, 111, 196), 1.6, Qt::SolidLine, Qt::RoundCap));
  for (int y : {14, 18, 22}) p.drawLine(QPointF(11, y), QPointF(21, y));
}

void pasta(QPainter& p) {
  QPainterPath fundo;
  fundo.moveTo(3.5, 8);
  fundo.lineTo(12, 8);
  fundo.lineTo(14.5, 11);
  fundo.lineTo(28.5, 11);
  fundo.lineTo(28.5, 26.5);
  fundo.lineTo(3.5, 26.5);
  fundo.closeSubpath();
  p.setPen(QPen(QColor(196, 140, 20), 1.2));
  p.setBrush(QColor(240, 180, 50));
  p.drawPath(fundo);
  QLinearGradient frente(0, 13, 0, 27);
  frente.setColorAt(0, QColor(255, 222, 120));
  frente.setColorAt(1, QColor(247, 190, 60));
  p.setBrush(frente);
  p.drawRoundedRect(QRectF(3.5, 13.5, 25, 13), 1.5, 1.5);
}

void marcador(QPainter& p) {
  p.setPen(QPen(QColor(150, 150, 150), 1.6));
  p.setBrush(QColor(225, 225, 225));
  p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
}

void chevron(QPainter& p) {
  p.setPen(QPen(QColor(235, 235, 235), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{{8, 11}, {16, 19}, {24, 11}});
  p.drawPolyline(QPolygonF{{8, 18}, {16, 26}, {24, 18}});
}

void ajuda(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(66, 133, 244));
  p.drawEllipse(QRectF(3, 3, 26, 26));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(19);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void presente(QPainter& p) {
  p.setPen(QPen(QColor(170, 40, 90), 1.2));
  p.setBrush(QColor(233, 80, 140));
  p.drawRoundedRect(QRectF(5, 14, 22, 14), 2, 2);
  p.setBrush(QColor(245, 110, 165));
  p.drawRoundedRect(QRectF(3.5, 10, 25, 5.5), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 214, 90));
  p.drawRect(QRectF(14, 10, 4, 18));
  p.setPen(QPen(QColor(255, 200, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(9, 4.5, 7, 5.5));
  p.drawEllipse(QRectF(16, 4.5, 7, 5.5));
}

void contaVencida(QPainter& p) {
  p.setPen(QPen(QColor(120, 120, 120), 1.2));
  p.setBrush(QColor(250, 250, 250));
  p.drawRoundedRect(QRectF(5, 3.5, 18, 24), 2, 2);
  p.setPen(QPen(QColor(150, 150, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int y : {9, 13, 17}) p.drawLine(QPointF(9, y), QPointF(19, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 50, 47));
  p.drawEllipse(QPointF(22, 22), 8, 8);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(20.8, 16.5, 2.4, 7.2), 1, 1);
  p.drawEllipse(QPointF(22, 26.3), 1.4, 1.4);
}

void atualiza(QPainter& p) {
  p.setPen(QPen(QColor(52, 168, 83), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 280 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 168, 83));
  p.drawPolygon(QPolygonF{{27, 5}, {27, 14}, {18, 12}});
}

void desenha(QPainter& p, const QString& chave) {
  p.setRenderHint(QPainter::Antialiasing);
  if (chave == QLatin1String("senha"))
    cadeado(p);
  else if (chave == QLatin1String("edit"))
    documento(p);
  else if (chave == QLatin1String("exp"))
    pasta(p);
  else if (chave == QLatin1String("end"))
    marcador(p);
  else if (chave == QLatin1String("rol"))
    chevron(p);
  else if (chave == QLatin1String("ajuda"))
    ajuda(p);
  else if (chave == QLatin1String("aniversario"))
    presente(p);
  else if (chave == QLatin1String("despesa"))
    contaVencida(p);
  else if (chave == QLatin1String("atualiza"))
    atualiza(p);
}

}  // namespace

QPixmap imagem(const QString& chave, int lado, qreal densidade) {
  const int px = qRound(lado * densidade);
  QPixmap pm(px, px);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(px / 32.0, px / 32.0);
  desenha(p, chave);
  p.end();
  pm.setDevicePixelRatio(densidade);
  return pm;
}

QIcon iconeMenu(const QString& chave) {
  QIcon icone;
  for (int lado : {16, 20, 24, 32}) icone.addPixmap(imagem(chave, lado, 1.0));
  return icone;
}

}  // namespace zuq::IconesZuq
