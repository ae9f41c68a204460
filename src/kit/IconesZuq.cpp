/*
 * Draws the window's small pictures with plain QPainter calls instead of loading image files. Each
 * picture is a function that paints on a 32 by 32 grid. desenha picks the function from a key
 * string and draws nothing for an unknown key. imagem scales the grid to the pixel size asked for
 * and marks the pixmap with its density. iconeBarra and iconeMenu gather several sizes of one key
 * into a QIcon. Later shapes cover earlier ones, so the order of the calls inside each function
 * decides what shows.
 */
#include "kit/IconesZuq.h"

#include <QPainter>
#include <QPainterPath>

namespace zuq::IconesZuq {

namespace {

// Every picture is drawn on a 32 x 32 grid.
void cadeado(QPainter& p) {
  // The shackle is drawn first so the body, starting at y 14, covers its open ends at y 15.
  p.setPen(QPen(QColor(110, 118, 129), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath arco;
  arco.moveTo(10, 15);
  arco.lineTo(10, 11);
  // Starting at 180 degrees with a -180 sweep, the arc runs over the top from (10, 10) to (22,
  // 10).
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
  // The keyhole is a disc with a short bar below it, both in the dark brown, with no outline.
  p.drawEllipse(QPointF(16, 20.5), 2.2, 2.2);
  p.drawRect(QRectF(15.1, 21, 1.8, 4.5));
}

void documento(QPainter& p) {
  QPainterPath folha;
  // The outline cuts the top right corner from (19, 3.5) to (25, 9.5), leaving room for the folded
  // flap.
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
  // The flap is an open path; filling it shades the triangle, and the stroke draws only its two
  // inner edges.
  dobra.moveTo(19, 3.5);
  dobra.lineTo(19, 9.5);
  dobra.lineTo(25, 9.5);
  p.drawPath(dobra);
  p.setPen(QPen(QColor(47, 111, 196), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Three text lines across the sheet, spaced 4 apart.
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
  // A grey disc of radius 5.5 in the middle of the grid.
  p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
}

void chevron(QPainter& p) {
  p.setPen(QPen(QColor(235, 235, 235), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // Two stacked V shapes point down; chevronCima draws the same shapes pointing up. Their light
  // grey suits a dark strip.
  p.drawPolyline(QPolygonF{{8, 11}, {16, 19}, {24, 11}});
  p.drawPolyline(QPolygonF{{8, 18}, {16, 26}, {24, 18}});
}

void ajuda(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(66, 133, 244));
  p.drawEllipse(QRectF(3, 3, 26, 26));
  // The pixel size is given in grid units, so the glyph scales with the painter to any icon size.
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
  // The box is drawn before the wider lid, which overlaps its top edge from y 14 to 15.5.
  p.drawRoundedRect(QRectF(5, 14, 22, 14), 2, 2);
  p.setBrush(QColor(245, 110, 165));
  p.drawRoundedRect(QRectF(3.5, 10, 25, 5.5), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 214, 90));
  // The ribbon has no outline and runs over both box and lid, from y 10 to 28.
  p.drawRect(QRectF(14, 10, 4, 18));
  p.setPen(QPen(QColor(255, 200, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Two unfilled ellipses above the lid form the bow.
  p.drawEllipse(QRectF(9, 4.5, 7, 5.5));
  p.drawEllipse(QRectF(16, 4.5, 7, 5.5));
}

void contaVencida(QPainter& p) {
  p.setPen(QPen(QColor(120, 120, 120), 1.2));
  p.setBrush(QColor(250, 250, 250));
  // A bill with three grey lines; the red disc drawn next overlaps its lower right corner.
  p.drawRoundedRect(QRectF(5, 3.5, 18, 24), 2, 2);
  p.setPen(QPen(QColor(150, 150, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int y : {9, 13, 17}) p.drawLine(QPointF(9, y), QPointF(19, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 50, 47));
  // The disc reaches the grid's edge at 30 on both axes.
  p.drawEllipse(QPointF(22, 22), 8, 8);
  p.setBrush(Qt::white);
  // A rounded bar and a dot in white make the exclamation mark inside the disc.
  p.drawRoundedRect(QRectF(20.8, 16.5, 2.4, 7.2), 1, 1);
  p.drawEllipse(QPointF(22, 26.3), 1.4, 1.4);
}

void atualiza(QPainter& p) {
  p.setPen(QPen(QColor(52, 168, 83), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: 280 degrees from 30 leave an 80-degree gap on the right,
  // where the arrowhead sits.
  p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 280 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 168, 83));
  p.drawPolygon(QPolygonF{{27, 5}, {27, 14}, {18, 12}});
}

void chevronCima(QPainter& p) {
  p.setPen(QPen(QColor(235, 235, 235), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{{8, 21}, {16, 13}, {24, 21}});
  p.drawPolyline(QPolygonF{{8, 14}, {16, 6}, {24, 14}});
}

// --- toolbar keys ---------------------------------------------------------

const QColor kAzul(47, 111, 196);
// Colours shared by the toolbar pictures below, so the keys look alike.
const QColor kAzulClaro(220, 234, 252);
const QColor kVerde(46, 140, 70);
const QColor kVermelho(200, 48, 40);

// Plain sheet with a folded corner; novo draws its badge over it.
void folha(QPainter& p) {
  QPainterPath f;
  f.moveTo(7, 3.5);
  f.lineTo(18, 3.5);
  f.lineTo(24, 9.5);
  f.lineTo(24, 28.5);
  f.lineTo(7, 28.5);
  f.closeSubpath();
  p.setPen(QPen(kAzul, 1.4));
  p.setBrush(QColor(250, 252, 255));
  p.drawPath(f);
  p.setBrush(kAzulClaro);
  QPainterPath d;
  d.moveTo(18, 3.5);
  d.lineTo(18, 9.5);
  d.lineTo(24, 9.5);
  p.drawPath(d);
}

// A coloured disc of radius 7 with a white cross; centred at (22, 22) it reaches 29 and stays
// inside the grid.
void mais(QPainter& p, QPointF centro, const QColor& cor) {
  p.setPen(Qt::NoPen);
  p.setBrush(cor);
  p.drawEllipse(centro, 7, 7);
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centro - QPointF(3.6, 0), centro + QPointF(3.6, 0));
  p.drawLine(centro - QPointF(0, 3.6), centro + QPointF(0, 3.6));
}

void novo(QPainter& p) {
  folha(p);
  mais(p, {22, 22}, kVerde);
}

void salvar(QPainter& p) {
  p.setPen(QPen(QColor(30, 70, 140), 1.4));
  p.setBrush(kAzul);
  p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 248, 252));
  // The light rectangle and the dark bar inside it sit on the top edge; the rounded light block
  // lower down is drawn last.
  p.drawRect(QRectF(9, 4.5, 14, 9));
  p.setBrush(QColor(30, 70, 140));
  p.drawRect(QRectF(18, 6, 3, 6));
  p.setBrush(QColor(235, 240, 247));
  p.drawRoundedRect(QRectF(8, 17, 16, 9), 1, 1);
}

void excluir(QPainter& p) {
  p.setPen(QPen(QColor(120, 30, 25), 1.2));
  p.setBrush(QColor(236, 92, 80));
  p.drawRoundedRect(QRectF(8, 9, 16, 19), 2, 2);
  p.setBrush(QColor(200, 60, 50));
  p.drawRoundedRect(QRectF(5.5, 5.5, 21, 4), 1.5, 1.5);
  // The handle is drawn after the lid and sits just above it, at y 3 to 5.5.
  p.drawRect(QRectF(13, 3, 6, 2.5));
  p.setPen(QPen(QColor(255, 225, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Three light stripes on the can's body.
  for (qreal x : {12.5, 16.0, 19.5}) p.drawLine(QPointF(x, 13), QPointF(x, 24.5));
}

void localizar(QPainter& p) {
  p.setPen(QPen(kAzul, 3));
  p.setBrush(kAzulClaro);
  // The lens is drawn before the handle, so the handle's round cap overlaps the ring.
  p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
  p.setPen(QPen(QColor(22, 63, 120), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
}

void refaz(QPainter& p) {
  p.setPen(QPen(kVerde, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Two 150-degree arcs leave two 30-degree gaps; the two arrowheads are drawn at the arcs' ends,
  // top right and bottom left.
  p.drawArc(QRectF(6, 6, 20, 20), 40 * 16, 150 * 16);
  p.drawArc(QRectF(6, 6, 20, 20), 220 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawPolygon(QPolygonF{{25.5, 3.5}, {27.5, 12.5}, {18.5, 10.5}});
  p.drawPolygon(QPolygonF{{6.5, 28.5}, {4.5, 19.5}, {13.5, 21.5}});
}

// A curved arrow turning back to the left: undo the last save.
void desfazer(QPainter& p) {
  p.setPen(QPen(QColor(40, 95, 170), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath arco;
  arco.moveTo(10, 13);
  // Two cubic curves make one continuous stroke from the left arrowhead round to the bottom.
  arco.cubicTo(18, 8, 28, 12, 26, 21);
  arco.cubicTo(25, 25, 21, 27, 16, 27);
  p.drawPath(arco);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 95, 170));
  // The arrowhead at the left end of the curve points left.
  p.drawPolygon(QPolygonF{{3.5, 14.5}, {12.5, 6.5}, {13.5, 18}});
}

void sair(QPainter& p) {
  p.setPen(QPen(QColor(110, 80, 50), 1.3));
  p.setBrush(QColor(196, 150, 100));
  p.drawRect(QRectF(5, 4, 14, 24));
  p.setBrush(QColor(150, 105, 60));
  QPainterPath porta;
  // The darker panel over the frame stands for the door swung open; it goes past the frame at the
  // bottom, down to y 30.
  porta.moveTo(5, 4);
  porta.lineTo(14, 7);
  porta.lineTo(14, 30);
  porta.lineTo(5, 28);
  porta.closeSubpath();
  p.drawPath(porta);
  // The red arrow leaves through the doorway to the right.
  p.setPen(QPen(kVermelho, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(18, 16), QPointF(28, 16));
  p.drawPolyline(QPolygonF{{24, 11.5}, {28.5, 16}, {24, 20.5}});
}

void caixaComSeta(QPainter& p, bool saindo) {
  p.setPen(QPen(QColor(100, 110, 125), 1.4));
  p.setBrush(QColor(236, 240, 245));
  QPainterPath caixa;
  // The path is left open at the top: it is filled as a closed shape, but its top edge is never
  // stroked.
  caixa.moveTo(4.5, 15);
  caixa.lineTo(4.5, 27.5);
  caixa.lineTo(27.5, 27.5);
  caixa.lineTo(27.5, 15);
  p.drawPath(caixa);
  const QColor cor = saindo ? kAzul : kVerde;
  p.setPen(QPen(cor, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(16, 4), QPointF(16, 21));
  // Outgoing, the arrowhead is at the top pointing out of the box; incoming, it is at the bottom
  // pointing in.
  if (saindo)
    p.drawPolyline(QPolygonF{{10.5, 9.5}, {16, 4}, {21.5, 9.5}});
  else
    p.drawPolyline(QPolygonF{{10.5, 15.5}, {16, 21}, {21.5, 15.5}});
}

void adicionaVarias(QPainter& p) {
  p.setPen(QPen(kAzul, 1.2));
  // Sheets are drawn from the back (i = 2, corner at 9) to the front (i = 0, corner at 4), so each
  // covers the one behind.
  for (int i = 2; i >= 0; --i) {
    p.setBrush(i == 0 ? QColor(250, 252, 255) : kAzulClaro);
    p.drawRoundedRect(QRectF(4 + i * 2.5, 4 + i * 2.5, 17, 19), 1.5, 1.5);
  }
  mais(p, {22, 22}, kVerde);
}

void alterar(QPainter& p) {
  // save and restore keep the translate and rotate from leaking into later drawing, while the
  // scale set by imagem stays in force.
  p.save();
  p.translate(16, 16);
  p.rotate(45);
  p.setPen(QPen(QColor(150, 100, 20), 1.2));
  p.setBrush(QColor(250, 200, 70));
  // Shapes are given along the pencil's own axis around the origin; the 45-degree turn tilts them
  // all together.
  p.drawRect(QRectF(-3.5, -13, 7, 20));
  p.setBrush(QColor(240, 150, 150));
  p.drawRect(QRectF(-3.5, -15.5, 7, 3));
  p.setBrush(QColor(245, 225, 190));
  QPainterPath ponta;
  ponta.moveTo(-3.5, 7);
  ponta.lineTo(3.5, 7);
  ponta.lineTo(0, 14);
  ponta.closeSubpath();
  p.drawPath(ponta);
  p.restore();
}

// A person: head and shoulders.
void usuario(QPainter& p) {
  QLinearGradient azul(0, 4, 0, 29);
  azul.setColorAt(0, QColor(99, 156, 226));
  azul.setColorAt(1, QColor(40, 96, 170));
  p.setPen(QPen(QColor(31, 78, 145), 1.2));
  p.setBrush(azul);
  QPainterPath corpo;
  // Same outline as contato; the colours differ.
  corpo.moveTo(5, 28.5);
  corpo.cubicTo(5, 20, 10, 17.5, 16, 17.5);
  corpo.cubicTo(22, 17.5, 27, 20, 27, 28.5);
  corpo.closeSubpath();
  p.drawPath(corpo);
  p.setBrush(QColor(250, 214, 170));
  p.setPen(QPen(QColor(170, 120, 70), 1.2));
  p.drawEllipse(QPointF(16, 10.5), 6, 6.5);
}

// A delimited text file (a sheet with columns of rows) with an arrow leaving
// it or entering it: the contacts' export and import.
void arquivoTexto(QPainter& p, bool saindo) {
  p.setPen(QPen(QColor(100, 110, 125), 1.3));
  p.setBrush(QColor(250, 252, 255));
  p.drawRoundedRect(QRectF(3.5, 3.5, 18, 24), 1.5, 1.5);
  p.setPen(QPen(QColor(150, 160, 175), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Each row has two short dashes, standing for columns of delimited text.
  for (int y : {9, 13, 17, 21}) {
    p.drawLine(QPointF(7, y), QPointF(11, y));
    p.drawLine(QPointF(13.5, y), QPointF(18, y));
  }
  const QColor cor = saindo ? kAzul : kVerde;
  p.setPen(Qt::NoPen);
  p.setBrush(cor);
  // The disc overlaps the sheet's lower right corner; its white arrow points right when leaving
  // and left when entering.
  p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (saindo) {
    p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
    p.drawPolyline(QPolygonF{{23.5, 19.5}, {27, 23}, {23.5, 26.5}});
  } else {
    p.drawLine(QPointF(26.5, 23), QPointF(19.5, 23));
    p.drawPolyline(QPolygonF{{22.5, 19.5}, {19, 23}, {22.5, 26.5}});
  }
}

// A person's head and shoulders: a contact of the book.
void contato(QPainter& p) {
  // Shoulders first, then the head, which overlaps their top.
  p.setPen(QPen(QColor(40, 95, 170), 1.2));
  QLinearGradient corpo(0, 17, 0, 29);
  corpo.setColorAt(0, QColor(110, 160, 225));
  corpo.setColorAt(1, QColor(60, 115, 195));
  p.setBrush(corpo);
  QPainterPath ombros;
  ombros.moveTo(5, 28.5);
  ombros.cubicTo(5, 20, 10, 17.5, 16, 17.5);
  ombros.cubicTo(22, 17.5, 27, 20, 27, 28.5);
  ombros.closeSubpath();
  p.drawPath(ombros);
  p.setBrush(QColor(250, 214, 170));
  p.setPen(QPen(QColor(190, 140, 90), 1.2));
  p.drawEllipse(QPointF(16, 10.5), 6, 6.5);
}

void desenha(QPainter& p, const QString& chave) {
  // Antialiasing is needed at these small sizes or the curves look jagged.
  p.setRenderHint(QPainter::Antialiasing);
  // A linear chain of comparisons; "refaz" and "refazer" give the same picture, and an unknown key
  // leaves the pixmap transparent.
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
  else if (chave == QLatin1String("rolcima"))
    chevronCima(p);
  else if (chave == QLatin1String("novo"))
    novo(p);
  else if (chave == QLatin1String("salvar"))
    salvar(p);
  else if (chave == QLatin1String("excluir"))
    excluir(p);
  else if (chave == QLatin1String("localizar"))
    localizar(p);
  else if (chave == QLatin1String("refaz") || chave == QLatin1String("refazer"))
    refaz(p);
  else if (chave == QLatin1String("sair"))
    sair(p);
  else if (chave == QLatin1String("desfazer"))
    desfazer(p);
  else if (chave == QLatin1String("exporta"))
    caixaComSeta(p, true);
  else if (chave == QLatin1String("importa"))
    caixaComSeta(p, false);
  else if (chave == QLatin1String("adicdespesas"))
    adicionaVarias(p);
  else if (chave == QLatin1String("alterar"))
    alterar(p);
  else if (chave == QLatin1String("usuario"))
    usuario(p);
  else if (chave == QLatin1String("exportar"))
    arquivoTexto(p, true);
  else if (chave == QLatin1String("importar"))
    arquivoTexto(p, false);
  else if (chave == QLatin1String("contato"))
    contato(p);
}

}  // namespace

QPixmap imagem(const QString& chave, int lado, qreal densidade) {
  // Example: lado 24 at densidade 2 makes a 48-pixel pixmap, scaled by 1.5 so the 32 grid fills
  // it.
  const int px = qRound(lado * densidade);
  QPixmap pm(px, px);
  // A transparent fill, so the background shows around each shape.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(px / 32.0, px / 32.0);
  desenha(p, chave);
  p.end();
  // The device pixel ratio makes the 48-pixel pixmap lay out as 24, drawn sharp on dense screens.
  pm.setDevicePixelRatio(densidade);
  return pm;
}

QIcon iconeBarra(const QString& chave) {
  QIcon icone;
  // Several sizes at density 1 let QIcon pick the closest one for each toolbar size.
  for (int lado : {16, 20, 24, 32, 48}) icone.addPixmap(imagem(chave, lado, 1.0));
  return icone;
}

QIcon iconeMenu(const QString& chave) {
  QIcon icone;
  for (int lado : {16, 20, 24, 32}) icone.addPixmap(imagem(chave, lado, 1.0));
  return icone;
}

}  // namespace zuq::IconesZuq
