#pragma once
#include <QStringList>
#include <QVariantList>

namespace zuq {

// The record buffer of the keyed write (gateway operation 5): the table, the
// condition that finds the record (" Where CodTipo=?" with its values bound)
// and the column/value pairs to store. Filled just before the call; the
// gateway empties it afterwards.
struct RegistroGravacao {
  QString NomeTabela;
  QString Condicao;
  QVariantList ValoresCondicao;
  QStringList NomeCampo;
  QVariantList ValorCampo;

  void adiciona(const QString& campo, const QVariant& valor) {
    NomeCampo << campo;
    ValorCampo << valor;
  }
  void limpa() {
    NomeTabela.clear();
    Condicao.clear();
    ValoresCondicao.clear();
    NomeCampo.clear();
    ValorCampo.clear();
  }
};

}  // namespace zuq
