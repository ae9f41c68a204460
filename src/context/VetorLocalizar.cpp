/*
 * Builds and runs the record finder's search from a VetorLocalizar request. sqlLocalizar checks
 * the names that are spliced into the statement, writes the statement text and collects the values
 * bound to its "?" marks, with the condition's values first and the typed word last.
 * LocalizaPorDesc runs that statement through the context's gateway and turns each row into an
 * ItemLocalizado. It then sorts the items by description, comparing dates, numbers and text each
 * in their own way. For a dated table it reads each day number once, formats it as a date and
 * filters by the word in memory instead of in SQL.
 */
#include "context/VetorLocalizar.h"

#include "context/ContextoSistema.h"
#include "data/DialetoJet.h"
#include "util/DiaSerial.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace zuq {

namespace {

// Table and column names are pasted into the statement text, so each one must first pass the
// dialect's plain-name test.
bool nomeSimples(const QString& nome) { return DialetoJet::nomeSimples(nome); }

// A word matched literally inside LIKE: the escape mark, "%" and "_" lose
// their meaning.
QString padraoLiteral(const QString& palavra) {
  // Example: the word "50%_a" becomes "%50\%\_a%". It matches anywhere in the description, but its
  // own "%" and "_" match only themselves, because of the ESCAPE '\' that sqlLocalizar adds.
  QString p;
  for (const QChar c : palavra) {
    if (c == u'\\' || c == u'%' || c == u'_') p += QLatin1Char('\\');
    p += c;
  }
  return QLatin1Char('%') + p + QLatin1Char('%');
}

// A null value gives an empty text. A date-time at midnight shows only the day. Doubles use the
// Brazilian format with up to 15 significant digits and no group separator, so 1234.5 shows as
// "1234,5".
QString textoDe(const QVariant& v) {
  if (v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime d = v.toDateTime();
      return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                     : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
      return QLocale(QLocale::Portuguese, QLocale::Brazil)
          .toString(v.toDouble(), 'g', 15)
          .remove(QLocale(QLocale::Portuguese, QLocale::Brazil).groupSeparator());
    default:
      return v.toString();
  }
}

// Descriptions compare by what they hold: dates as dates, numbers as
// numbers, text as Portuguese readers sort it.
bool antes(const QVariant& a, const QVariant& b, const QCollator& colador) {
  // Nulls sort first. A null comes before any non-null value, and two nulls are equal, since
  // neither comes before the other.
  if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
  const int ta = a.typeId(), tb = b.typeId();
  if (ta == QMetaType::QDateTime && tb == QMetaType::QDateTime)
    return a.toDateTime() < b.toDateTime();
  // Int, LongLong and Double all compare as doubles, so 9 sorts before 10. Any other pair, such as
  // a date against a text, compares as text through the collator.
  const bool na = ta == QMetaType::Double || ta == QMetaType::LongLong || ta == QMetaType::Int;
  const bool nb = tb == QMetaType::Double || tb == QMetaType::LongLong || tb == QMetaType::Int;
  if (na && nb) return a.toDouble() < b.toDouble();
  return colador.compare(a.toString(), b.toString()) < 0;
}

}  // namespace

// Assigning a default-built value also resets Retorno to "0", so the answer is saved first and put
// back afterwards.
void VetorLocalizar::limpa() {
  const QString resposta = Retorno;
  *this = VetorLocalizar{};
  Retorno = resposta;
}

std::optional<QString> sqlLocalizar(const VetorLocalizar& v, QVariantList* valores,
                                    QString* motivo) {
  // The reason is stored only when the caller passed somewhere to put it; the result is always
  // nullopt.
  auto recusa = [&](const QString& m) -> std::optional<QString> {
    if (motivo) *motivo = m;
    return std::nullopt;
  };
  for (const QString& nome : {v.Tabela, v.CampoCodigo, v.CampoDescricao})
    if (!nomeSimples(nome))
      return recusa(QStringLiteral("Nome inválido na procura: \"%1\"").arg(nome));
  // LocalizaPorDesc finds the return column among the selected columns, and only the code and
  // description columns are selected, so any other name is refused here.
  if (!v.CampoRetorno.isEmpty() &&
      v.CampoRetorno.compare(v.CampoCodigo, Qt::CaseInsensitive) != 0 &&
      v.CampoRetorno.compare(v.CampoDescricao, Qt::CaseInsensitive) != 0)
    return recusa(QStringLiteral("O campo de retorno deve ser o código ou a descrição."));

  // The list is cleared so that values left over from an earlier call cannot shift the
  // placeholders.
  valores->clear();
  // The column holds day numbers, not the text that is shown, so the word is not bound here;
  // LocalizaPorDesc matches it against each formatted date.
  if (v.DescricaoDiaSerial) {
    QString sql = QStringLiteral("select DISTINCT ") + v.CampoDescricao + QStringLiteral(" from ") +
                  v.Tabela + QStringLiteral(" WHERE TRUE ");
    if (!v.CondicaoAdicional.trimmed().isEmpty()) {
      sql += QStringLiteral(" AND (") + v.CondicaoAdicional + QStringLiteral(") ");
      *valores << v.ValoresCondicao;
    }
    return sql;
  }
  QString sql = QStringLiteral("select ") + v.CampoCodigo + QLatin1Char(',') + v.CampoDescricao +
                QStringLiteral(" from ") + v.Tabela + QStringLiteral(" WHERE TRUE ");
  if (!v.CondicaoAdicional.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND (") + v.CondicaoAdicional + QStringLiteral(") ");
    *valores << v.ValoresCondicao;
  }
  const QString palavra = v.TextoProcura.trimmed();
  // Only "*" after trimming drops the filter. An empty word still adds LIKE '%%', which matches
  // every non-null description.
  if (palavra != QLatin1String("*")) {
    sql += QStringLiteral(" AND ") + v.CampoDescricao + QStringLiteral(" like ? ESCAPE '\\'");
    *valores << padraoLiteral(palavra);
  }
  return sql;
}

ResultadoLocalizar LocalizaPorDesc(ContextoSistema& ctx, const VetorLocalizar& vetor) {
  ResultadoLocalizar r;
  QVariantList valores;
  QString motivo;
  const auto sql = sqlLocalizar(vetor, &valores, &motivo);
  if (!sql) {
    r.erro = 5;  // invalid procedure call or argument
    r.descricaoErro = motivo;
    return r;
  }
  const ContextoSistema::Resultado res = ctx.executa(*sql, valores, true);
  if (!res.ok() || !res.rs) {
    // A failure without its own number is reported as 1, so erro stays non-zero, which is the sign
    // that the search did not run.
    r.erro = res.erro ? res.erro : 1;
    r.descricaoErro = ctx.dados().ultimaMensagem();
    return r;
  }
  Recordset& rs = *res.rs;
  if (vetor.DescricaoDiaSerial) {
    const QString palavra = vetor.TextoProcura.trimmed();
    QList<int> dias;
    // Null day numbers are skipped. DISTINCT has already left each day once, and sorting the
    // numbers puts the dates in day-number order before they are formatted.
    for (rs.MoveFirst(); !rs.Fim(); rs.MoveNext())
      if (!rs.campo(0).isNull()) dias << rs.campo(0).toInt();
    std::sort(dias.begin(), dias.end());
    for (int dia : dias) {
      const QString texto = DiaSerial::paraData(dia).toString(QStringLiteral("dd/MM/yyyy"));
      // Example: the word "/03/" keeps only the days whose formatted text holds "/03/"; the
      // comparison ignores case.
      if (palavra != QLatin1String("*") && !texto.contains(palavra, Qt::CaseInsensitive)) continue;
      r.itens.append(ItemLocalizado{texto, QString(), QString::number(dia)});
    }
    return r;
  }
  const QString campoRetorno =
      vetor.CampoRetorno.isEmpty() ? vetor.CampoCodigo : vetor.CampoRetorno;
  // A column the rows do not hold gives a negative index, and that part of the item is left empty
  // rather than read from another column.
  const int iCod = rs.indiceColuna(vetor.CampoCodigo);
  const int iDesc = rs.indiceColuna(vetor.CampoDescricao);
  const int iRet = rs.indiceColuna(campoRetorno);
  QList<std::pair<QVariant, ItemLocalizado>> linhas;
  for (rs.MoveFirst(); !rs.Fim(); rs.MoveNext()) {
    const QVariant desc = iDesc >= 0 ? rs.campo(iDesc) : QVariant();
    linhas.append(
        {desc, ItemLocalizado{textoDe(desc), iCod >= 0 ? textoDe(rs.campo(iCod)) : QString(),
                              iRet >= 0 ? textoDe(rs.campo(iRet)).trimmed() : QString()}});
  }
  // The comparison is case-insensitive and uses Brazilian Portuguese ordering. stable_sort keeps
  // the database's order among equal descriptions.
  QCollator colador{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  colador.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const auto& a, const auto& b) { return antes(a.first, b.first, colador); });
  for (const auto& l : linhas) r.itens.append(l.second);
  return r;
}

}  // namespace zuq
