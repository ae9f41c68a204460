#pragma once
#include <QString>

namespace zuq {

// One contact of the book (a row of tbCadAgenda) as the screens and the
// command line handle it: texts as stored, the birth date as a day number
// (0 when not given) and the protection flag. The note is the stored text:
// rich text, or plain text for contacts that came from a delimited file.
struct Contato {
  QString Grupo;
  QString Nome;
  QString TelCelFax;
  QString TelCasa;
  QString TelComercial;
  QString TelFax;
  QString TelOutros;
  QString Email;
  QString Endereco;
  QString Observacao;
  QString Nota;
  int DataNasc = 0;
  bool SolicitaSenha = false;
};

}  // namespace zuq
