#pragma once
// The till's received-amount box: what each key does to its text. Digits
// enter from the right and the last two are the cents (typing 5, 0, 0 into
// an empty box gives 5, 50, 5,00; typing 5 into 0,00 gives 0,05); the box
// never holds more than 10 characters. Pasted or dropped text goes through
// the same rule, character by character.
#include <QChar>
#include <QString>

namespace zuq {

// Keys as characters: backspace, Enter (carriage return; a line feed counts
// as Enter too) and Escape.
inline constexpr char16_t teclaBackspace = u'\b';
inline constexpr char16_t teclaEnter = u'\r';
inline constexpr char16_t teclaEscape = u'\x1b';

struct ResultadoTecla {
  QString texto;       // the box's text after the key, caret at the end
  bool passa = false;  // the key goes on to the box (Enter and Escape: to the
                       // window); a digit that passes is already in `texto`
  bool operator==(const ResultadoTecla&) const = default;
};

// One key typed into the box holding `texto` (caret at the end), with or
// without the whole text selected. In order: backspace removes the last
// character (on an empty box it passes and does nothing); with 10 characters
// every other key is dropped; Enter and Escape pass only while the whole
// text is selected; any other non-digit is dropped; with 2 characters or
// more the text is re-read with the comma before its last digit and shown as
// "###,##0.0" before the digit is appended; otherwise the digit replaces the
// selection or is appended.
ResultadoTecla TeclaRecebido(const QString& texto, bool todoSelecionado, QChar tecla);

// Text pasted or dropped into the box: each character is typed through the
// rule (the selection only counts for the first). Returns the box's text.
QString ColaRecebido(const QString& texto, bool todoSelecionado, const QString& colado);

}  // namespace zuq
