/*
 * Reads an OFX file as a flat stream of tags, without needing closing tags, and turns it into
 * statements with their transactions and balances. le decodes the bytes and takes the header line
 * that holds "VERSION:". It then walks from each "<" to the next, counting lines for messages, and
 * hands each known tag and its text to Analise. Analise tracks which block is open and appends
 * statements straight into the Resultado; the first refused value stops the reading. registros
 * then flattens the result into the header, range, transaction and balance records the writer
 * expects.
 */
#include "statements/LeitorOfx.h"

#include "services/ServicoProgresso.h"
#include "statements/ChaveExtrato.h"
#include "util/ArquivoUtil.h"
#include "util/DiaSerial.h"

#include <QFile>
#include <QHash>

namespace zuq {

namespace {

// Longest texts kept of each field.
constexpr int TamanhoConta = 200;
// Texts are cut with left() before any parsing, so an over-long <TRNAMT> is parsed, and quoted if
// refused, on its first 99 characters only.
constexpr int TamanhoValor = 99;
constexpr int TamanhoFitid = 99;
constexpr int TamanhoCheque = 99;
constexpr int TamanhoMemo = 200;

// Every tag name missing from the table in marcaDe maps to Outra, and le skips such a tag without
// reading its value.
enum class Marca {
  Outra,
  Extrato,
  ExtratoCartao,
  FimExtrato,
  ContaOrigem,
  FimContaOrigem,
  ListaLancamentos,
  FimListaLancamentos,
  Banco,
  Conta,
  Inicio,
  Fim,
  Lancamento,
  FimLancamento,
  DataLancamento,
  Valor,
  Fitid,
  Cheque,
  Memo,
  SaldoContabil,
  FimSaldoContabil,
  SaldoDisponivel,
  ValorSaldo,
};

// The name arrives upper-cased with any "/" kept, so "/stmtrs" in the file matches "/STMTRS". Both
// statement kinds share one end value, and bank and card account blocks share theirs.
Marca marcaDe(const QString& nome) {
  static const QHash<QString, Marca> marcas = {
      {QStringLiteral("STMTRS"), Marca::Extrato},
      {QStringLiteral("CCSTMTRS"), Marca::ExtratoCartao},
      {QStringLiteral("/STMTRS"), Marca::FimExtrato},
      {QStringLiteral("/CCSTMTRS"), Marca::FimExtrato},
      {QStringLiteral("BANKACCTFROM"), Marca::ContaOrigem},
      {QStringLiteral("CCACCTFROM"), Marca::ContaOrigem},
      {QStringLiteral("/BANKACCTFROM"), Marca::FimContaOrigem},
      {QStringLiteral("/CCACCTFROM"), Marca::FimContaOrigem},
      {QStringLiteral("BANKTRANLIST"), Marca::ListaLancamentos},
      {QStringLiteral("/BANKTRANLIST"), Marca::FimListaLancamentos},
      {QStringLiteral("BANKID"), Marca::Banco},
      {QStringLiteral("ACCTID"), Marca::Conta},
      {QStringLiteral("DTSTART"), Marca::Inicio},
      {QStringLiteral("DTEND"), Marca::Fim},
      {QStringLiteral("STMTTRN"), Marca::Lancamento},
      {QStringLiteral("/STMTTRN"), Marca::FimLancamento},
      {QStringLiteral("DTPOSTED"), Marca::DataLancamento},
      {QStringLiteral("TRNAMT"), Marca::Valor},
      {QStringLiteral("FITID"), Marca::Fitid},
      {QStringLiteral("CHECKNUM"), Marca::Cheque},
      {QStringLiteral("MEMO"), Marca::Memo},
      {QStringLiteral("LEDGERBAL"), Marca::SaldoContabil},
      {QStringLiteral("/LEDGERBAL"), Marca::FimSaldoContabil},
      {QStringLiteral("AVAILBAL"), Marca::SaldoDisponivel},
      {QStringLiteral("BALAMT"), Marca::ValorSaldo},
  };
  return marcas.value(nome, Marca::Outra);
}

// Only these three entities are replaced. "&amp;" goes last so that "&amp;lt;" becomes "&lt;" and
// not "<".
QString decodificaEntidades(QString t) {
  if (!t.contains(QLatin1Char('&'))) return t;
  t.replace(QLatin1String("&lt;"), QLatin1String("<"));
  t.replace(QLatin1String("&gt;"), QLatin1String(">"));
  t.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return t;
}

// Line ends: CR LF, CR alone or LF alone each end one line.
int quebras(const QChar* d, qsizetype de, qsizetype ate) {
  // The ranges le passes end on a "<" or ">", so a CR LF pair is never split between two calls and
  // counted twice.
  int n = 0;
  for (qsizetype i = de; i < ate; ++i) {
    const char16_t c = d[i].unicode();
    if (c == u'\n') {
      ++n;
    } else if (c == u'\r') {
      if (i + 1 >= ate || d[i + 1].unicode() != u'\n') ++n;
    }
  }
  return n;
}

// The body read tag by tag, with what is open at each point.
class Analise {
 public:
  // The Resultado must outlive the Analise, because statements are appended straight into
  // r_.extratos.
  Analise(LeitorOfx::Resultado& r) : r_(r) {}

  bool trata(Marca m, const QString& valor, int linha);
  // Closes a transaction still open at the end of the input, so the last <STMTTRN> is kept even
  // without an end tag.
  bool termina() { return fechaLancamento(); }
  const QString& erro() const { return erro_; }

 private:
  // Creates a statement on demand. A transaction, account, date or balance tag seen with none open
  // starts one at that line, so a body without <STMTRS> still yields a statement.
  ExtratoOfx& extrato(int linha) {
    if (atual_ < 0) {
      r_.extratos.append(ExtratoOfx{});
      r_.extratos.last().linha = linha;
      atual_ = int(r_.extratos.size()) - 1;
    }
    return r_.extratos[atual_];
  }
  // Clearing repeticoes_ makes key repeats count from 1 again in the next statement.
  bool fechaExtrato() {
    if (!fechaLancamento()) return false;
    atual_ = -1;
    emContaOrigem_ = false;
    emSaldoContabil_ = false;
    repeticoes_.clear();
    return true;
  }
  bool fechaLancamento();
  // Only one refusal is ever recorded, because every caller returns this false at once and le
  // stops reading.
  bool recusa(int linha, const QString& motivo) {
    erro_ = QStringLiteral("Linha %1: ").arg(linha) + motivo;
    return false;
  }

  LeitorOfx::Resultado& r_;
  // -1 means no statement is open; otherwise this is the index of the open statement in
  // r_.extratos.
  int atual_ = -1;
  bool emContaOrigem_ = false;
  bool emSaldoContabil_ = false;
  bool emLancamento_ = false;
  LancamentoOfx lanc_;
  // These are set by <DTPOSTED> and <FITID> inside the current transaction and checked when it
  // closes.
  bool temData_ = false;
  bool temFitid_ = false;
  // Holds the first eight characters of the posting date, which are compared with the start of the
  // check number.
  QString dataTexto_;
  QString chequeTexto_;
  // Transactions per (day, key) of the current statement.
  QHash<QPair<int, qint64>, int> repeticoes_;
  QString erro_;
};

bool Analise::fechaLancamento() {
  if (!emLancamento_) return true;
  emLancamento_ = false;
  // Either refusal stops the whole read, and the transaction is not added.
  if (!temData_) return recusa(lanc_.linha, QStringLiteral("lançamento sem <DTPOSTED>."));
  if (!temFitid_ || lanc_.fitid.isEmpty())
    return recusa(lanc_.linha, QStringLiteral("lançamento sem <FITID>."));
  // A check number that starts with the posting date is no check number.
  lanc_.numChq = chequeTexto_.left(8) == dataTexto_ ? QString() : chequeTexto_;
  // The key comes from FITID. The nth transaction with the same day and key in one statement gets
  // chaveRepetida(fitid, n), so two transactions with the same FITID on one day get distinct Seq
  // values: the base key, then chaveRepetida(fitid, 2).
  const qint64 base = ChaveExtrato::chave(lanc_.fitid);
  const int n = ++repeticoes_[qMakePair(lanc_.data, base)];
  lanc_.seq = n == 1 ? base : ChaveExtrato::chaveRepetida(lanc_.fitid, n);
  extrato(lanc_.linha).lancamentos.append(lanc_);
  return true;
}

bool Analise::trata(Marca m, const QString& valor, int linha) {
  switch (m) {
    // A new statement tag first closes whatever statement and transaction are open, so statements
    // need no end tag.
    case Marca::Extrato:
    case Marca::ExtratoCartao:
      if (!fechaExtrato()) return false;
      extrato(linha).cartao = m == Marca::ExtratoCartao;
      return true;
    case Marca::FimExtrato:
      return fechaExtrato();
    // BANKID and ACCTID count only after this tag, and only until the account block, the
    // transaction list or a transaction begins.
    case Marca::ContaOrigem:
      if (!fechaLancamento()) return false;
      extrato(linha);
      emContaOrigem_ = true;
      return true;
    case Marca::FimContaOrigem:
    case Marca::ListaLancamentos:
      emContaOrigem_ = false;
      return true;
    case Marca::FimListaLancamentos:
      return fechaLancamento();
    case Marca::Banco:
    case Marca::Conta: {
      // An empty text gives key 0 instead of a computed key.
      if (!emContaOrigem_ || emLancamento_) return true;
      ExtratoOfx& e = extrato(linha);
      const QString texto = valor.left(TamanhoConta);
      const qint64 chave = texto.isEmpty() ? 0 : ChaveExtrato::chave(texto);
      if (m == Marca::Banco) {
        e.bancoTexto = texto;
        e.banco = chave;
      } else {
        e.conta = texto;
        e.ageConta = chave;
      }
      return true;
    }
    case Marca::Inicio:
    case Marca::Fim: {
      // Dates outside a transaction set the range. An invalid date gives 0, and temPeriodo then
      // stays false, so no range record is made and no rows are deleted.
      if (emLancamento_) return true;
      ExtratoOfx& e = extrato(linha);
      (m == Marca::Inicio ? e.dataInicial : e.dataFinal) = LeitorOfx::leData(valor);
      return true;
    }
    case Marca::Lancamento:
      // Opening a transaction closes the one before it, which is how files without </STMTTRN>
      // still work. Everything gathered for the previous transaction is then reset.
      if (!fechaLancamento()) return false;
      extrato(linha);
      emContaOrigem_ = false;
      emSaldoContabil_ = false;
      emLancamento_ = true;
      lanc_ = LancamentoOfx{};
      lanc_.linha = linha;
      temData_ = temFitid_ = false;
      dataTexto_.clear();
      chequeTexto_.clear();
      return true;
    case Marca::FimLancamento:
      return fechaLancamento();
    case Marca::DataLancamento:
      if (!emLancamento_) return true;
      lanc_.data = LeitorOfx::leData(valor);
      // A bad posting date refuses the whole file, unlike a bad range date, which only drops the
      // range.
      if (lanc_.data == 0)
        return recusa(linha,
                      QStringLiteral("data inválida em <DTPOSTED>: \"") + valor + QLatin1Char('"'));
      temData_ = true;
      dataTexto_ = valor.left(8);
      return true;
    case Marca::Valor: {
      if (!emLancamento_) return true;
      const QString texto = valor.left(TamanhoValor);
      const auto v = LeitorOfx::leValor(texto);
      if (!v)
        return recusa(linha,
                      QStringLiteral("valor inválido em <TRNAMT>: \"") + texto + QLatin1Char('"'));
      lanc_.valor = *v;
      return true;
    }
    case Marca::Fitid:
      if (!emLancamento_) return true;
      lanc_.fitid = valor.left(TamanhoFitid);
      temFitid_ = true;
      return true;
    case Marca::Cheque:
      // Check and memo tags outside a transaction are ignored; inside one, a later tag replaces an
      // earlier one.
      if (emLancamento_) chequeTexto_ = valor.left(TamanhoCheque);
      return true;
    case Marca::Memo:
      if (emLancamento_) lanc_.descricao = valor.left(TamanhoMemo);
      return true;
    // Only a <BALAMT> inside <LEDGERBAL> is kept. <AVAILBAL> ends that block, so its amount is
    // skipped.
    case Marca::SaldoContabil:
      if (!fechaLancamento()) return false;
      emSaldoContabil_ = true;
      return true;
    case Marca::FimSaldoContabil:
    case Marca::SaldoDisponivel:
      emSaldoContabil_ = false;
      return true;
    case Marca::ValorSaldo: {
      if (!emSaldoContabil_) return true;
      const QString texto = valor.left(TamanhoValor);
      const auto v = LeitorOfx::leValor(texto);
      if (!v)
        return recusa(linha,
                      QStringLiteral("valor inválido em <BALAMT>: \"") + texto + QLatin1Char('"'));
      // A later ledger balance in the same statement replaces the earlier one.
      extrato(linha).saldo = *v;
      return true;
    }
    case Marca::Outra:
      return true;
  }
  return true;
}

}  // namespace

// Accepts an optional sign, up to 14 integer digits and a fraction after "." or ",", with nothing
// else around them. An empty or sign-only text parses as 0. For example, "-12.345678" gives
// inteiro 12 and fracao 3456; the fifth fraction digit, 7, rounds that up to 3457, so the result
// is -123457 ten-thousandths.
std::optional<Moeda> LeitorOfx::leValor(QStringView texto) {
  const QStringView t = texto.trimmed();
  qsizetype i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
    negativo = t[i] == QLatin1Char('-');
    ++i;
  }
  int64_t inteiro = 0;
  int digitosInteiros = 0;
  while (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') {
    if (++digitosInteiros > 14) return std::nullopt;
    inteiro = inteiro * 10 + (t[i].unicode() - u'0');
    ++i;
  }
  int64_t fracao = 0;  // ten-thousandths
  int digitosFracao = 0;
  bool arredondaCima = false;
  if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
    ++i;
    while (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') {
      const int d = t[i].unicode() - u'0';
      if (digitosFracao < 4) {
        fracao = fracao * 10 + d;
      } else if (digitosFracao == 4) {
        arredondaCima = d >= 5;  // halves away from zero
      }
      ++digitosFracao;
      ++i;
    }
  }
  if (i != t.size()) return std::nullopt;
  // Pads short fractions to four digits: ".5" becomes 5000.
  for (int k = digitosFracao; k < 4; ++k) fracao *= 10;
  int64_t v = inteiro * Moeda::Escala + fracao + (arredondaCima ? 1 : 0);
  return Moeda::deDezMilesimos(negativo ? -v : v);
}

// Only the first eight characters, YYYYMMDD, are read, so any time or zone after them is ignored.
// An impossible day, such as the 30th of February, or a year before 1900 gives 0, which callers
// treat as no date.
int LeitorOfx::leData(QStringView texto) {
  const QStringView t = texto.trimmed();
  if (t.size() < 8) return 0;
  for (int i = 0; i < 8; ++i)
    if (t[i].unicode() < u'0' || t[i].unicode() > u'9') return 0;
  const QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
  if (!d.isValid() || d.year() < 1900) return 0;
  return DiaSerial::deData(d);
}

QString LeitorOfx::mensagemIncompativel(const QString& cabecalho, int registros) {
  return QStringLiteral(
             "Arquivo não é compatível !\n"
             "Deverá importar arquivo com extensão .OFX (Money 2000)\n"
             "\n"
             "Versão: ") +
         cabecalho.trimmed() + QStringLiteral("\nTotal de linhas: ") + QString::number(registros) +
         QLatin1Char('\n');
}

LeitorOfx::Resultado LeitorOfx::leArquivo(const QString& caminho, ServicoProgresso* progresso) {
  QFile f(caminho);
  // A blank path, or one that cannot be opened, fails before progress starts. Otherwise the whole
  // file is read into memory and parsed.
  if (caminho.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly)) {
    Resultado r;
    r.erro = QStringLiteral("Arquivo Inválido!");
    return r;
  }
  return le(f.readAll(), progresso);
}

LeitorOfx::Resultado LeitorOfx::le(const QByteArray& bytes, ServicoProgresso* progresso) {
  Resultado r;
  const QString texto = decodificaTexto(bytes);
  const QChar* d = texto.constData();
  const qsizetype n = texto.size();
  // Everything before the first "<" is header; a file with no "<" is all header and has no body.
  qsizetype inicio = texto.indexOf(QLatin1Char('<'));
  if (inicio < 0) inicio = n;

  // The header: the text before the first tag, with its "VERSION:" line.
  const QStringView cabecalho = QStringView(texto).left(inicio);
  qsizetype comeco = 0;
  // Looks at header lines split at CR or LF, including a final line with no ending, and keeps the
  // first one that contains "VERSION:".
  for (qsizetype i = 0; i <= cabecalho.size(); ++i) {
    if (i == cabecalho.size() || cabecalho[i] == QLatin1Char('\r') ||
        cabecalho[i] == QLatin1Char('\n')) {
      const QStringView linha = cabecalho.mid(comeco, i - comeco);
      if (linha.contains(QLatin1String("VERSION:"))) {
        r.cabecalho = linha.toString();
        break;
      }
      comeco = i + 1;
    }
  }
  // Without it the body is still read, to say how many records it held.
  const bool semVersao = r.cabecalho.trimmed().isEmpty();

  if (progresso) {
    progresso->inicia(QStringLiteral("Aguarde... Importando Extrato"));
    progresso->percentual(1);
  }
  int ultimoPercentual = 1;
  Analise analise(r);
  // The line of the first tag, counted from 1.
  int linha = 1 + quebras(d, 0, inicio);
  bool ok = true;
  for (qsizetype i = inicio; ok && i < n;) {
    // d[i] is "<".
    const int linhaMarca = linha;
    const qsizetype fecha = texto.indexOf(QLatin1Char('>'), i + 1);
    // The first "<" with no later ">" stops the reading with this error.
    if (fecha < 0) {
      r.erro = QStringLiteral("Linha %1: marca sem \">\" no fim do arquivo.").arg(linhaMarca);
      ok = false;
      break;
    }
    linha += quebras(d, i + 1, fecha);
    // Tag names are trimmed and upper-cased, so "< stmttrn >" matches.
    const QString nome =
        QStringView(texto).mid(i + 1, fecha - i - 1).trimmed().toString().toUpper();
    qsizetype proxima = texto.indexOf(QLatin1Char('<'), fecha + 1);
    if (proxima < 0) proxima = n;
    const Marca marca = marcaDe(nome);
    if (marca != Marca::Outra) {
      // The value is the text up to the next "<", trimmed, with entities decoded.
      const QString valor = decodificaEntidades(
          QStringView(texto).mid(fecha + 1, proxima - fecha - 1).trimmed().toString());
      ok = analise.trata(marca, valor, linhaMarca);
    }
    linha += quebras(d, fecha + 1, proxima);
    i = proxima;
    if (progresso) {
      // Progress follows the position in the text; for example, at i = n/2 it shows 49.
      const int p = int(i * 99 / qMax<qsizetype>(1, n));
      if (p > ultimoPercentual) {
        ultimoPercentual = p;
        progresso->percentual(p);
      }
    }
  }
  // Closing the last transaction can refuse too, for example when it has no FITID.
  if (ok) ok = analise.termina();
  if (progresso) progresso->termina();
  // A missing version makes the file incompatible whatever the body held. The message still
  // reports how many records the body would have given, counted before the statements are
  // discarded.
  if (semVersao) {
    const int lidos = r.quantidadeRegistros();
    r.extratos.clear();
    r.incompativel = true;
    r.erro = mensagemIncompativel(r.cabecalho, lidos);
    return r;
  }
  // A refusal discards every statement read, so nothing partial reaches the writer.
  if (!ok) {
    if (r.erro.isEmpty()) r.erro = analise.erro();
    r.extratos.clear();
    return r;
  }
  // A body with a version but no range, transaction or balance record is also incompatible.
  if (r.quantidadeRegistros() == 0) {
    r.incompativel = true;
    r.erro = mensagemIncompativel(r.cabecalho, 0);
    return r;
  }
  r.ok = true;
  return r;
}

// Counts what registros() emits after its header: one range per statement with both dates, each
// transaction, and one balance per statement that has both a balance and a transaction.
int LeitorOfx::Resultado::quantidadeRegistros() const {
  int n = 0;
  for (const ExtratoOfx& e : extratos)
    n += (e.temPeriodo() ? 1 : 0) + int(e.lancamentos.size()) + (e.gravaSaldo() ? 1 : 0);
  return n;
}

int LeitorOfx::Resultado::quantidadeLancamentos() const {
  int n = 0;
  for (const ExtratoOfx& e : extratos) n += int(e.lancamentos.size());
  return n;
}

// Every range record comes before any transaction, so the writer deletes first. Each balance
// record is a copy of its statement's last transaction record with the balance added.
QList<RegistroExtrato> LeitorOfx::Resultado::registros() const {
  QList<RegistroExtrato> lista;
  // The extra slot is for the header, which GravaAlteraExtrato skips.
  lista.reserve(quantidadeRegistros() + 1);
  RegistroExtrato cab;
  cab.tipo = RegistroExtrato::Tipo::Cabecalho;
  cab.texto = cabecalho;
  lista.append(cab);
  for (const ExtratoOfx& e : extratos) {
    if (!e.temPeriodo()) continue;
    RegistroExtrato p;
    p.tipo = RegistroExtrato::Tipo::Periodo;
    p.banco = e.banco;
    p.ageConta = e.ageConta;
    p.data = e.dataInicial;
    p.dataFinal = e.dataFinal;
    lista.append(p);
  }
  for (const ExtratoOfx& e : extratos) {
    for (const LancamentoOfx& l : e.lancamentos) {
      RegistroExtrato t;
      t.tipo = RegistroExtrato::Tipo::Lancamento;
      t.banco = e.banco;
      t.ageConta = e.ageConta;
      t.data = l.data;
      t.valor = l.valor;
      t.seq = l.seq;
      t.numChq = l.numChq;
      t.descricao = l.descricao;
      lista.append(t);
    }
    if (e.gravaSaldo()) {
      // gravaSaldo guarantees this statement appended at least one transaction, so last() is its
      // final one.
      RegistroExtrato s = lista.last();
      s.tipo = RegistroExtrato::Tipo::Saldo;
      s.saldo = *e.saldo;
      lista.append(s);
    }
  }
  return lista;
}

}  // namespace zuq
