/*
 * Builds the result sheet from a recordset and supports its sorting and CSV export. deRecordset
 * passes each value through celulaDe to get shown text, kind and sort key, widening column widths
 * through alarga as it goes. It then turns text columns whose every non-blank cell reads as a
 * number into numeric ones. ordena ranks cells by kind, then by key or by collated text. csv
 * writes the shown texts with a formula guard and quoting, and exportaCsv saves them through
 * QSaveFile.
 */
#include "statements/PlanilhaResultado.h"

#include "data/Recordset.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

#include <QCollator>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zuq {

namespace {

// Whole values below 9e15 print as integers, so a key of 2e15 shows in full rather than in
// exponent form.
QString textoNumero(double v) {
  if (!std::isfinite(v)) return QString::number(v);
  // Whole numbers as they are (keys reach 2 * 10^15).
  if (v == std::floor(v) && std::fabs(v) < 9.0e15) return QString::number(qint64(v));
  QString t = QString::number(v, 'g', 15);
  // When 'g' falls back to exponent form, fixed notation with 14 − floor(log10|v|) decimals keeps
  // 15 significant digits. For 1.5e-07 that gives 21 decimals, and trimming trailing zeros and a
  // bare point leaves "0.00000015".
  if (t.contains(QLatin1Char('e'))) {
    const int casas = qBound(0, 14 - int(std::floor(std::log10(std::fabs(v)))), 30);
    t = QString::number(v, 'f', casas);
    if (t.contains(QLatin1Char('.'))) {
      while (t.endsWith(QLatin1Char('0'))) t.chop(1);
      if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
  }
  // Decimal comma, no grouping: 1234.66 becomes "1234,66".
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

// The number a text cell holds. Plain digits (codes, "202601") are read
// here; anything else as the program reads amounts.
std::optional<double> numeroDoTexto(const QString& t) {
  const qsizetype n = t.size();
  qsizetype i = n > 0 && t.at(0) == QLatin1Char('-') ? 1 : 0;
  // Up to 15 ASCII digits, with an optional leading minus, are read exactly here; "00123" gives
  // 123. A lone "-", longer text, or non-ASCII digits fall through to Formato::leNumero.
  if (n - i >= 1 && n - i <= 15) {
    qint64 v = 0;
    for (; i < n && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i)
      v = v * 10 + (t.at(i).unicode() - '0');
    if (i == n) return double(t.at(0) == QLatin1Char('-') ? -v : v);
  }
  return Formato::leNumero(t);
}

int ordemDoTipo(const PlanilhaResultado::Celula& c) {
  using T = PlanilhaResultado::TipoCelula;
  // Empty text ranks with null, so blank cells sort first whatever the column's kind.
  if (c.tipo == T::Nulo || (c.tipo == T::Texto && c.texto.isEmpty())) return 0;
  switch (c.tipo) {
    case T::Numero:
      return 1;
    case T::Data:
      return 2;
    default:
      return 3;
  }
}

QByteArray campoCsv(const PlanilhaResultado::Celula& c) {
  QString t = c.texto;
  if (c.tipo == PlanilhaResultado::TipoCelula::Texto && !t.isEmpty()) {
    const QChar p = t.at(0);
    const bool formula = p == QLatin1Char('=') || p == QLatin1Char('+') || p == QLatin1Char('@') ||
                         p == QLatin1Char('\t') || p == QLatin1Char('\r') ||
                         (p == QLatin1Char('-') && !Formato::leNumero(t));
    if (formula) t.prepend(QLatin1Char('\''));
  }
  if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) ||
      t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
    // Inner quotes are doubled before wrapping, so a"b becomes "a""b".
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    t = QLatin1Char('"') + t + QLatin1Char('"');
  }
  return t.toUtf8();
}

}  // namespace

PlanilhaResultado::Celula PlanilhaResultado::celulaDe(const QVariant& v) {
  Celula c;
  // Null and invalid values both show "Null" and rank first when sorting.
  if (v.isNull() || !v.isValid()) {
    c.tipo = TipoCelula::Nulo;
    c.texto = QStringLiteral("Null");
    return c;
  }
  switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
      // A plain date becomes midnight, so both kinds share the serial key and the time test.
      const QDateTime dt =
          v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
      c.tipo = TipoCelula::Data;
      c.chave = DiaSerial::deDataHora(dt);
      const bool temHora = dt.time() != QTime(0, 0);
      if (dt.date() == DiaSerial::origem()) {
        // Day 0 is "no date"; a time alone shows as a time.
        c.texto = temHora ? dt.time().toString(QStringLiteral("HH:mm:ss")) : QString();
      } else {
        c.texto = dt.toString(temHora ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                      : QStringLiteral("dd/MM/yyyy"));
      }
      return c;
    }
    case QMetaType::Bool:
      c.tipo = TipoCelula::Numero;
      // True is -1 in both key and text, so yes sorts before no.
      c.chave = v.toBool() ? -1 : 0;
      c.texto = v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
      return c;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      c.tipo = TipoCelula::Numero;
      c.chave = v.toDouble();
      // Integer kinds print without decimals; their key is the double value.
      c.texto = QString::number(v.toLongLong());
      return c;
    case QMetaType::Double:
    case QMetaType::Float:
      c.tipo = TipoCelula::Numero;
      c.chave = v.toDouble();
      c.texto = textoNumero(c.chave);
      return c;
    case QMetaType::QByteArray:
      // Binary values show only their size and stay of kind Texto, sorting as text.
      c.texto = QStringLiteral("<binário %1 bytes>").arg(v.toByteArray().size());
      return c;
    default:
      c.texto = v.toString().trimmed();
      return c;
  }
}

PlanilhaResultado PlanilhaResultado::deRecordset(const Recordset& rs) {
  PlanilhaResultado p;
  const int colunas = rs.quantidadeColunas();
  const int linhas = rs.quantidadeLinhas();
  // Every width starts at LarguraInicial and is widened first by the header names, then by each
  // cell's text.
  p.larguras.fill(LarguraInicial, colunas);
  for (int c = 0; c < colunas; ++c) {
    const QString nome = rs.coluna(c).nome.trimmed();
    p.cabecalhos << nome;
    // Entries are numbered from 1, which colunaDaEntrada reads back and ordena takes: "12 - X" is
    // column 12.
    p.entradasOrdem << QString::number(c + 1) + QStringLiteral(" - ") + rs.coluna(c).nome;
    p.alarga(c, nome);
  }
  p.linhas.reserve(linhas);
  for (int l = 0; l < linhas; ++l) {
    QList<Celula> linha;
    linha.reserve(colunas);
    for (int c = 0; c < colunas; ++c) {
      linha.append(celulaDe(rs.valor(l, c)));
      p.alarga(c, linha.last().texto);
    }
    p.linhas.append(std::move(linha));
  }
  // Amounts kept as text ("-1234.50", "1.234,56") sort by value.
  QList<double> valores(linhas);
  // A column becomes numeric only if it has at least one non-blank cell and every non-blank cell
  // is text that reads as a number. The scan stops at the first Numero, Data or unreadable text.
  // Each row's value is stored in valores, so the second loop only copies it.
  for (int c = 0; c < colunas; ++c) {
    bool algum = false, todos = true;
    for (int l = 0; l < linhas && todos; ++l) {
      const Celula& cel = p.linhas[l][c];
      if (cel.tipo == TipoCelula::Nulo || cel.texto.isEmpty()) continue;
      const auto v = cel.tipo == TipoCelula::Texto ? numeroDoTexto(cel.texto) : std::nullopt;
      if (!v) todos = false;
      valores[l] = v.value_or(0);
      algum = true;
    }
    if (!algum || !todos) continue;
    for (int l = 0; l < linhas; ++l) {
      Celula& cel = p.linhas[l][c];
      if (cel.tipo != TipoCelula::Texto || cel.texto.isEmpty()) continue;
      cel.tipo = TipoCelula::Numero;
      cel.chave = valores[l];
    }
  }
  return p;
}

void PlanilhaResultado::alarga(int coluna, const QString& texto) {
  // As the grid always did: a column narrower than 0.9 x the text grows to
  // 0.9 x the text without its points.
  const QString t = texto.trimmed();
  // A 12-character "1.234.567,89" passes 8 < 0.9 × 12 = 10.8, and the width becomes 0.9 × 10 = 9,
  // counting the text without its two points.
  if (larguras[coluna] < 0.9 * double(t.size())) {
    QString semPontos = t;
    semPontos.remove(QLatin1Char('.'));
    larguras[coluna] = 0.9 * double(semPontos.size());
  }
}

PlanilhaResultado::TipoCelula PlanilhaResultado::tipoColuna(int col) const {
  TipoCelula tipo = TipoCelula::Nulo;
  // A column out of range gives Nulo, the same as a column without any typed cell.
  if (col < 1 || col > quantidadeColunas()) return tipo;
  for (const QList<Celula>& linha : linhas) {
    const Celula& c = linha.at(col - 1);
    if (c.tipo == TipoCelula::Nulo || (c.tipo == TipoCelula::Texto && c.texto.isEmpty())) continue;
    if (tipo == TipoCelula::Nulo)
      tipo = c.tipo;
    else if (tipo != c.tipo)
      return TipoCelula::Texto;
  }
  return tipo;
}

int PlanilhaResultado::colunaDaEntrada(const QString& entrada) {
  // The numeric value of the first three characters, as Val() reads them.
  const QString t = entrada.left(3).trimmed();
  int n = 0, i = 0;
  while (i < t.size() && t.at(i).isDigit()) n = n * 10 + t.at(i++).digitValue();
  return n;
}

void PlanilhaResultado::ordena(const QList<int>& colunas) {
  QList<int> chaves;
  // Keys beyond the third and out-of-range keys are dropped; the rest become 0-based indexes.
  for (int c : colunas)
    if (c >= 1 && c <= quantidadeColunas() && chaves.size() < 3) chaves << c - 1;
  if (chaves.isEmpty()) return;
  // Texts compare by Brazilian Portuguese collation, ignoring case, with digits read as
  // characters, so "10" sorts before "9".
  QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
  colador.setCaseSensitivity(Qt::CaseInsensitive);
  colador.setNumericMode(false);
  auto compara = [&](const Celula& a, const Celula& b) {
    const int ta = ordemDoTipo(a), tb = ordemDoTipo(b);
    if (ta != tb) return ta < tb ? -1 : 1;
    if (ta == 0) return 0;
    if (ta == 3) return colador.compare(a.texto, b.texto);
    return a.chave < b.chave ? -1 : (a.chave > b.chave ? 1 : 0);
  };
  // A stable sort, so rows equal on every key keep their current relative order.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const QList<Celula>& a, const QList<Celula>& b) {
                     for (int c : chaves) {
                       const int r = compara(a.at(c), b.at(c));
                       if (r != 0) return r < 0;
                     }
                     return false;
                   });
}

QByteArray PlanilhaResultado::csv() const {
  // The UTF-8 byte order mark lets spreadsheet programs detect the encoding.
  QByteArray saida("\xEF\xBB\xBF");
  QList<QByteArray> campos;
  for (const QString& c : cabecalhos) {
    // A default Celula is Texto, so header names get the same formula guard and quoting as text
    // cells.
    Celula cel;
    cel.texto = c;
    campos << campoCsv(cel);
  }
  saida += campos.join(';') + "\r\n";
  for (const QList<Celula>& linha : linhas) {
    campos.clear();
    for (const Celula& cel : linha) campos << campoCsv(cel);
    saida += campos.join(';') + "\r\n";
  }
  return saida;
}

bool PlanilhaResultado::exportaCsv(const QString& caminho, QString* erro) const {
  const QByteArray dados = csv();
  QSaveFile f(caminho);
  // QSaveFile writes to a temporary file and replaces the target only on commit; a short write or
  // failed commit leaves any existing file unchanged.
  if (f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit()) return true;
  if (erro)
    *erro = QStringLiteral("Não foi possível gravar ") + QDir::toNativeSeparators(caminho) +
            QStringLiteral(": ") + f.errorString();
  return false;
}

}  // namespace zuq
