#pragma once
// One income line of the month ("Receitas" tab) as the grid holds it: the
// kind as its drop-down text ("[C]   Créditos - 002") with the code and the
// credit/debit letter read from it.
#include "util/Moeda.h"

#include <QString>
#include <optional>

namespace zuq {

struct LinhaReceita {
  int item = 0;
  QString descricao;  // "[C]   Créditos - 002"; empty when no kind was chosen
  int codRec = 0;
  QString tipoRec;  // "C" credit, "D" debit, or anything else (neither)
  int dataPgto = 0;
  Moeda valor;
  QString observacao;

  bool credito() const { return tipoRec == QLatin1String("C"); }
  bool debito() const { return tipoRec == QLatin1String("D"); }
  void defineDescricao(const QString& texto);
};

// The balance cells of the month: stored as income item 1 of kind 1.
struct SaldoMes {
  int data = 0;
  Moeda valor;
};

// "[C]   Créditos - 002".
QString textoTipoReceita(const QString& tipoRec, const QString& descricao, int codigo);
// The digits after the last "-".
std::optional<int> codigoDoTipoReceita(const QString& texto);
// The letter between the leading "[" and "]", empty when there is none.
QString letraDoTipoReceita(const QString& texto);

}  // namespace zuq
