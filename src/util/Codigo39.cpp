/*
 * Turns a text into a Code 39 picture with the text printed under the bars. padraoCodigo39 looks a
 * character up in the width table and gives a short string of bars and extra gaps. zuqCodBarra39
 * joins the patterns for start/stop, the text and start/stop again, and adds up their widths in
 * modules to size the picture. It then paints the bars, centred, using the same widths.
 */
#include "util/Codigo39.h"

#include "services/ServicoAreaTransferencia.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace zuq {

namespace {

constexpr int ZonaQuieta = 10;  // modules of white on each side

// Element widths of each character in the published table: nine elements,
// bar space bar space bar space bar space bar, "1" wide and "0" narrow.
struct Largura {
  char caractere;
  const char* elementos;
};
constexpr Largura Tabela[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

}  // namespace

QString padraoCodigo39(QChar caractere) {
  for (const Largura& l : Tabela) {
    if (QLatin1Char(l.caractere) != caractere) continue;
    // A wide space becomes the extra " " in front of the bar that follows it.
    QString padrao;
    // Even indexes are bars and odd ones are spaces. For "*" ("010010100") this gives "1 1221",
    // which spans 13 modules once its leading gap is counted.
    for (int i = 0; i < 9; ++i) {
      const bool largo = l.elementos[i] == '1';
      if (i % 2 == 1) {
        if (largo) padrao += QLatin1Char(' ');
      } else {
        padrao += largo ? QLatin1Char('2') : QLatin1Char('1');
      }
    }
    return padrao;
  }
  return QString();
}

QImage zuqCodBarra39(const QString& bc_string, int altura,
                     ServicoAreaTransferencia* areaTransferencia) {
  const QString texto = bc_string.toUpper();
  altura = qMax(altura, 8);
  // 40 pixels give a module of 1 and 100 give 3 (2.5 rounds away from zero). Any height below 60
  // gives 1.
  const int modulo = qMax(1, int(std::lround(altura / 40.0)));

  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setPixelSize(qMax(8, altura / 7));
  const QFontMetrics metricas(fonte);
  const int alturaTexto = metricas.height();
  // The bars leave one and a half text heights free at the bottom: a quarter of a text height
  // above the text, the text itself, and a quarter below it.
  const int alturaBarras = qMax(1, altura - int(std::lround(1.5 * alturaTexto)));

  // The symbols to draw: start/stop, the text, start/stop.
  QString simbolos = padraoCodigo39(QLatin1Char('*'));
  for (QChar c : texto) simbolos += padraoCodigo39(c);
  simbolos += padraoCodigo39(QLatin1Char('*'));
  int larguraBarras = 0;
  for (QChar s : simbolos) {
    // Each '2' costs a gap plus a wide bar, 3 modules; each '1' costs 2 and each ' ' costs 1.
    // These are the same steps the drawing loop takes.
    larguraBarras += s == QLatin1Char('2')   ? 3 * modulo
                     : s == QLatin1Char('1') ? 2 * modulo
                                             : modulo;
  }
  larguraBarras += modulo;  // the closing narrow space

  const int larguraTexto = metricas.horizontalAdvance(texto);
  const int larguraCodigo = 2 * ZonaQuieta * modulo + larguraBarras;
  // A text wider than the bars widens the picture so the text still fits inside the quiet zones.
  // The bars stay centred because x starts at half the spare width.
  const int largura = qMax(larguraCodigo, larguraTexto + 2 * ZonaQuieta * modulo);
  QImage imagem(largura, altura, QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter pintor(&imagem);
  int x = (largura - larguraBarras) / 2;
  for (QChar s : simbolos) {
    x += modulo;  // the narrow space in front of every bar (or the extra one)
    // An extra gap only moves x; nothing is painted for it.
    if (s == QLatin1Char(' ')) continue;
    const int larguraBarra = s == QLatin1Char('2') ? 2 * modulo : modulo;
    pintor.fillRect(x, 0, larguraBarra, alturaBarras, Qt::black);
    x += larguraBarra;
  }
  pintor.setFont(fonte);
  pintor.setPen(Qt::black);
  const int topoTexto = alturaBarras + int(std::lround(0.25 * alturaTexto));
  pintor.drawText(QRect(0, topoTexto, largura, alturaTexto), Qt::AlignHCenter | Qt::AlignTop,
                  texto);
  pintor.end();
  // The picture is returned whether or not a clipboard is given.
  if (areaTransferencia) areaTransferencia->defineImagem(imagem);
  return imagem;
}

}  // namespace zuq
