#pragma once
// Hostile text for the window tests: the texts and amounts a person (or a
// paste) can put in any box, and a picture of the whole database to prove
// that a save touched the rows it should and no other.
#include "AmbienteTeste.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace zuq::TextoHostil {

struct Texto {
  const char* nome;  // the name of the data row
  QString valor;
};

// What is typed into every text box and text cell.
inline QList<Texto> textos() {
  QString longo;
  for (int i = 0; longo.size() < 300; ++i) longo += QStringLiteral("Ação %1 ").arg(i);
  longo.truncate(300);
  return {
      {"sql", QStringLiteral("'; DROP TABLE tbMovDesp; --")},
      {"apostrofo", QStringLiteral("D'Ávila")},
      {"marcacao", QStringLiteral("<b>&amp;</b>")},
      {"300 caracteres", longo},
      {"emoji", QStringLiteral("Conta de luz \U0001F4A1 paga")},
      {"tabulacao", QStringLiteral("antes\tdepois")},
      {"quebra de linha", QStringLiteral("linha 1\nlinha 2")},
  };
}

// What is typed into every amount box and amount cell.
inline QStringList valores() {
  return {QStringLiteral("1.234,56"), QStringLiteral("1234,56"),  QStringLiteral("1234.56"),
          QStringLiteral("-0,01"),    QStringLiteral("abc"),      QString(),
          QStringLiteral("99.999.999,99")};
}

// Every row of every table as text ("table|v1|v2|..."), sorted: compare a
// picture taken before a save with one taken after to see which rows the
// save added or removed (a changed row shows as one of each).
inline QStringList fotografia(ContextoSistema& ctx) {
  QStringList linhas;
  QStringList tabelas;
  if (auto rs = ctx.consulta(
          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
    for (; !rs->Fim(); rs->MoveNext()) tabelas << rs->campo(0).toString();
  }
  for (const QString& tabela : tabelas) {
    // The name comes from the database's own catalogue, quoted as a name.
    QString nome = tabela;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    auto rs = ctx.consulta(QStringLiteral("SELECT * FROM \"%1\"").arg(nome));
    if (!rs) continue;
    for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
      QStringList campos{tabela};
      for (int c = 0; c < rs->quantidadeColunas(); ++c) {
        const QVariant& v = rs->valor(l, c);
        campos << (v.isNull() ? QStringLiteral("<nulo>")
                   : v.typeId() == QMetaType::QByteArray
                       ? QString::fromLatin1(v.toByteArray().toHex().left(64))
                       : v.toString());
      }
      linhas << campos.join(QLatin1Char('|'));
    }
  }
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

// The rows of `depois` not in `antes` ("+ ...") and of `antes` not in
// `depois` ("- ..."), both sides sorted.
inline QStringList diferencas(const QStringList& antes, const QStringList& depois) {
  QStringList r;
  std::set_difference(depois.begin(), depois.end(), antes.begin(), antes.end(),
                      std::back_inserter(r));
  for (QString& s : r) s.prepend(QStringLiteral("+ "));
  QStringList removidas;
  std::set_difference(antes.begin(), antes.end(), depois.begin(), depois.end(),
                      std::back_inserter(removidas));
  for (QString& s : removidas) r << QStringLiteral("- ") + s;
  return r;
}

}  // namespace zuq::TextoHostil
