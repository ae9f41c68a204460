// Draws the pictures of the shell windows into this folder. Not part of the
// build; run it again after changing a picture:
//   g++ -std=c++20 -fPIC DesenhaImagens.cpp $(pkg-config --cflags --libs Qt6Gui) -o desenha
//   QT_QPA_PLATFORM=offscreen ./desenha <this folder>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A house with a coin: the program's mark.
void marca(QPainter& p, const QRectF& r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double u = r.width() / 32.0;
  p.translate(r.topLeft());
  p.scale(u, u);
  QPainterPath casa;
  casa.moveTo(3, 15);
  casa.lineTo(14, 4);
  casa.lineTo(25, 15);
  casa.lineTo(22, 15);
  casa.lineTo(22, 27);
  casa.lineTo(6, 27);
  casa.lineTo(6, 15);
  casa.closeSubpath();
  p.setPen(QPen(QColor(22, 63, 120), 1.4));
  p.setBrush(QColor(47, 111, 196));
  p.drawPath(casa);
  p.setBrush(QColor(255, 255, 255, 230));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(11, 19, 6, 8));
  QRadialGradient ouro(QPointF(22, 21), 8);
  ouro.setColorAt(0, QColor(255, 230, 120));
  ouro.setColorAt(1, QColor(222, 160, 20));
  p.setBrush(ouro);
  p.setPen(QPen(QColor(150, 100, 10), 1.2));
  p.drawEllipse(QPointF(23, 22), 7.5, 7.5);
  p.setPen(QPen(QColor(120, 80, 5), 1.6));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(15.5, 14.5, 15, 15), Qt::AlignCenter, QStringLiteral("$"));
  p.restore();
}

QImage icone() {
  QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  marca(p, QRectF(0, 0, 64, 64));
  return img;
}

QImage apresentacao() {
  QImage img(294, 236, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fundo(0, 0, 0, 236);
  fundo.setColorAt(0, QColor(236, 243, 252));
  fundo.setColorAt(1, QColor(198, 218, 243));
  p.fillRect(img.rect(), fundo);
  // Soft waves at the bottom.
  for (int i = 0; i < 3; ++i) {
    QPainterPath onda;
    const double y = 180 + i * 14;
    onda.moveTo(0, y);
    onda.cubicTo(90, y - 22, 200, y + 22, 294, y - 6);
    onda.lineTo(294, 236);
    onda.lineTo(0, 236);
    onda.closeSubpath();
    p.fillPath(onda, QColor(47, 111, 196, 28 + i * 18));
  }
  p.setPen(QPen(QColor(47, 111, 196), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 292, 234));
  marca(p, QRectF(125, 14, 44, 44));
  return img;
}

// The message card: pure green outside the rounded corners is cut away from
// the window; the title strip is what stays in sight when it is lowered.
QImage mensagem() {
  const QSize t(357, 243);
  QImage img(t, QImage::Format_RGB32);
  img.fill(QColor(0, 255, 0));
  QPainter p(&img);
  QPainterPath cartao;
  cartao.addRoundedRect(QRectF(0, 0, t.width(), t.height()), 14, 14);
  // No antialiasing at the edge: a blended pixel would be neither green nor
  // the card's colour.
  p.fillPath(cartao, QColor(255, 253, 246));
  p.setClipPath(cartao);
  QLinearGradient titulo(0, 0, 0, 30);
  titulo.setColorAt(0, QColor(58, 125, 214));
  titulo.setColorAt(1, QColor(31, 86, 164));
  p.fillRect(QRect(0, 0, t.width(), 30), titulo);
  p.fillRect(QRect(0, 30, t.width(), 2), QColor(222, 160, 20));
  p.setClipping(false);
  p.setPen(QPen(QColor(31, 86, 164), 1));
  p.drawPath(cartao);
  marca(p, QRectF(8, 4, 22, 22));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  icone().save(pasta + QStringLiteral("/icone.png"));
  apresentacao().save(pasta + QStringLiteral("/apresentacao.png"));
  mensagem().save(pasta + QStringLiteral("/mensagem.png"));
  return 0;
}
