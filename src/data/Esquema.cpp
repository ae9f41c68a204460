/*
 * Converts between the column type codes and the type text used in table declarations, and builds
 * column definitions from the fixed schema list returned by colunasEsquema(). colunasDe finds
 * entries by table and column name, ignoring case. declaracaoTipo writes a type and size as
 * declaration text, and tipoDeDeclaracao reads that text back into a type and size.
 */
#include "data/DefinicaoEsquema.h"

#include <QRegularExpression>

namespace zuq {

// With an empty name list, returns every column of the table in schema order. Otherwise it returns
// the named columns in the order they were asked for. An unknown name fails the assertion in debug
// builds and is skipped in release builds.
QList<DefinicaoColuna> colunasDe(const QString& tabela, const QStringList& nomes) {
  QList<DefinicaoColuna> r;
  auto achar = [&](const QString& nome) -> const ColunaEsquema* {
    for (const auto& c : colunasEsquema()) {
      if (tabela.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0 &&
          nome.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
        return &c;
    }
    return nullptr;
  };
  if (nomes.isEmpty()) {
    for (const auto& c : colunasEsquema())
      if (tabela.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0)
        r.append({QString::fromLatin1(c.coluna), c.tipo, c.tamanho, c.chave, false});
    return r;
  }
  for (const QString& n : nomes) {
    const ColunaEsquema* c = achar(n);
    Q_ASSERT_X(c, "colunasDe", qPrintable(tabela + QLatin1Char('.') + n));
    if (c) r.append({QString::fromLatin1(c->coluna), c->tipo, c->tamanho, c->chave, false});
  }
  return r;
}

QString declaracaoTipo(int tipo, int tamanho) {
  switch (tipo) {
    case adSmallInt:
      return QStringLiteral("SMALLINT");
    case adInteger:
      return QStringLiteral("INT");  // never "INTEGER": no rowid alias
    case adDouble:
      return QStringLiteral("DOUBLE");
    case adDate:
      return QStringLiteral("DATETIME");
    case adBoolean:
      return QStringLiteral("YESNO");
    case adLongVarWChar:
      return QStringLiteral("LONGTEXT");
    case adLongVarBinary:
      return QStringLiteral("LONGBLOB");
    case adVarWChar:
    default:
      // Unknown codes fall here too, and a size of zero or less becomes 255, so
      // declaracaoTipo(adVarWChar, 0) gives "VARCHAR(255)".
      return QStringLiteral("VARCHAR(%1)").arg(tamanho > 0 ? tamanho : 255);
  }
}

// The text is trimmed and upper-cased first, so " varchar( 40 ) " matches with size 40. The checks
// are prefix tests, so "INTEGER" reads as adInteger. A bare "VARCHAR" with no size, or any unknown
// text, becomes adVarWChar with size 255. The fixed types get sizes set here, not read from the
// text.
void tipoDeDeclaracao(const QString& declarado, int* tipo, int* tamanho) {
  const QString d = declarado.trimmed().toUpper();
  static const QRegularExpression reVarchar(QStringLiteral(R"(^VARCHAR\s*\(\s*(\d+)\s*\))"));
  if (auto m = reVarchar.match(d); m.hasMatch()) {
    *tipo = adVarWChar;
    *tamanho = m.captured(1).toInt();
  } else if (d.startsWith(QLatin1String("SMALLINT"))) {
    *tipo = adSmallInt;
    *tamanho = 2;
  } else if (d.startsWith(QLatin1String("INT"))) {
    *tipo = adInteger;
    *tamanho = 4;
  } else if (d.startsWith(QLatin1String("DOUBLE"))) {
    *tipo = adDouble;
    *tamanho = 8;
  } else if (d.startsWith(QLatin1String("DATETIME"))) {
    *tipo = adDate;
    *tamanho = 8;
  } else if (d.startsWith(QLatin1String("YESNO"))) {
    *tipo = adBoolean;
    *tamanho = 2;
  } else if (d.startsWith(QLatin1String("LONGTEXT"))) {
    *tipo = adLongVarWChar;
    *tamanho = 536870910;
  } else if (d.startsWith(QLatin1String("LONGBLOB"))) {
    *tipo = adLongVarBinary;
    *tamanho = 1073741823;
  } else {
    *tipo = adVarWChar;
    *tamanho = 255;
  }
}

}  // namespace zuq
