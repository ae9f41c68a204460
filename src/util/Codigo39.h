#pragma once
// Code 39 barcodes: the bar pattern of each character and the drawing of a
// text as a barcode picture with the text printed under the bars.
#include <QImage>
#include <QString>

namespace zuq {

class ServicoAreaTransferencia;

// The pattern of one character as the drawing reads it: "1" a narrow bar and
// "2" a wide bar, each after one narrow space; " " one more narrow space,
// which widens the next gap. "*" is the start/stop character. Characters
// without a pattern ("#", "@", lower case, anything else) give "".
QString padraoCodigo39(QChar caractere);

// Draws bc_string (turned to upper case) between start/stop characters into
// a picture altura pixels high: the narrow module is altura / 40 pixels
// (at least 1), a wide bar two modules, with ten white modules of quiet zone
// on each side so readers find the code. Characters without a pattern draw
// no bars but are still printed under them. With a clipboard the picture is
// also copied to it.
QImage zuqCodBarra39(const QString& bc_string, int altura,
                     ServicoAreaTransferencia* areaTransferencia = nullptr);

}  // namespace zuq
