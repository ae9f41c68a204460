/*
 * Turns a result-set field into the text a grid cell shows, chosen by the column's form, and
 * copies records into a PlanilhaZuq. textoDaForma picks one conversion for each form.
 * preencheGrade sizes the grid once, then walks the records from the current position, writing
 * every listed column of each record, with signals and repaints held off until the loop ends.
 */
#include "kit/PreencheGrade.h"

#include "data/Recordset.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "util/Moeda.h"

namespace zuq {

namespace {

// Builds the pattern for Formato::numero: casas 3 gives "#,0.000", and casas 0 or less gives "#,0"
// with no decimal part.
QString casasPadrao(int casas) {
  return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0'))
                   : QStringLiteral("#,0");
}

// An amount from a number, an amount text or nothing.
Moeda moedaDe(const QVariant& v) {
  if (v.isNull()) return {};
  // Amount text is parsed as text and never passes through a double; text that does not parse
  // gives a default-constructed Moeda.
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda{});
  return Moeda::deDouble(v.toDouble());
}

}  // namespace

QString textoDaForma(const Recordset& rs, const ColunaGrade& c) {
  const QVariant v = rs.campo(c.campo);
  switch (c.forma) {
    case ColunaGrade::Forma::Texto:
      return v.toString();
    case ColunaGrade::Forma::Moeda:
      return v.isNull() ? QString() : moedaDe(v).formata(c.casas);
    case ColunaGrade::Forma::Numero:
      return v.isNull() ? QString() : Formato::numero(v.toDouble(), casasPadrao(c.casas));
    case ColunaGrade::Forma::Inteiro:
      return v.isNull() ? QString() : QString::number(qint64(v.toLongLong()));
    case ColunaGrade::Forma::Data: {
      const QDateTime d = v.toDateTime();
      return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case ColunaGrade::Forma::DiaSerial: {
      const QDate d = DiaSerial::paraData(v.toInt());
      return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case ColunaGrade::Forma::Caixa:
      // The box is ticked when the value converts to true or to a nonzero integer.
      return v.toBool() || v.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0");
  }
  // Reached only when forma holds a value outside the enum.
  return v.toString();
}

int preencheGrade(PlanilhaZuq& grade, Recordset& rs, const QList<ColunaGrade>& colunas, int linha) {
  int escritas = 0;
  // Example: linha 1, 10 rows, position 0 gives ultima = 1 + 10 - 0 - 1 = 10.
  const int ultima = linha + rs.quantidadeLinhas() - rs.posicao() - 1;
  // The grid only grows, and only once before the loop, so no defineTexto call in the loop aims at
  // a missing row.
  if (grade.MaxRows() < ultima) grade.defineLinhas(ultima);
  // The earlier blocking state is saved and restored afterwards, so a caller that already blocked
  // signals stays blocked.
  const bool bloqueado = grade.blockSignals(true);
  grade.setUpdatesEnabled(false);
  // escritas counts the records consumed, and the loop leaves rs at its end.
  for (; !rs.Fim(); rs.MoveNext(), ++linha, ++escritas) {
    for (const ColunaGrade& c : colunas) grade.defineTexto(c.coluna, linha, textoDaForma(rs, c));
  }
  grade.setUpdatesEnabled(true);
  grade.blockSignals(bloqueado);
  return escritas;
}

}  // namespace zuq
