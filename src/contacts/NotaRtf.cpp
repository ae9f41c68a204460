/*
 * Converts contact notes between rich text and a Qt text document or plain text. LeitorRtf walks
 * the rich text once, keeping a stack of group states, filling font and colour tables and sending
 * runs of same-format text and paragraph ends to a SaidaRtf. SaidaDocumento inserts those runs
 * into a QTextDocument through a cursor, and SaidaTexto appends them to a string. On the writing
 * side, escreve first gathers every font and colour the document's fragments use into tables. It
 * then writes a paragraph per block and, for each fragment, only the control words whose format
 * changed, escaping characters through EscritorRtf.
 */
#include "contacts/NotaRtf.h"

#include "util/ArquivoUtil.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace zuq {

namespace {

// What a run of text looks like, in the terms of the format itself.
struct FormatoRtf {
  int fonte = -1;       // index in the font table; -1 for the default font (\deff)
  // 24 half-points is 12 points, which is also the starting size that escreve assumes a reader
  // has.
  int meioPontos = 24;  // \fs, in half-points
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  int cor = 0;  // index in the colour table; 0 is the automatic colour
  // acrescenta uses this to decide where a run ends, and formatoQt uses it to reuse its last
  // conversion.
  bool operator==(const FormatoRtf&) const = default;
};

// Where the characters of the current group go: the note's text, the name of a font-table entry,
// the colour table, or nowhere.
enum class Destino { Texto, Fontes, Cores, Ignorado };

// Copied onto the stack at each '{' and restored at its '}', so format and destination changes
// made inside a group end with it.
struct EstadoGrupo {
  FormatoRtf formato;
  Destino destino = Destino::Texto;
  int uc = 1;  // characters that stand in for each \u character
};

// Where the reader sends the text.
class SaidaRtf {
 public:
  virtual ~SaidaRtf() = default;
  // Receives a non-empty run whose characters all share one format.
  virtual void texto(const QString& texto, const FormatoRtf& formato) = 0;
  virtual void paragrafo(const FormatoRtf& formato) = 0;
};

// Only ASCII letters form control words, so any other character ends the word.
bool letra(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Returns -1 for a non-hex character, which makes a \' escape consume only its first two
// characters.
int valorHex(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Destinations whose content is not part of the note's text.
const QSet<QString>& destinosIgnorados() {
  // Built once on first use; a name counts only when it is the first word of its group.
  static const QSet<QString> nomes = {
      QStringLiteral("stylesheet"),
      QStringLiteral("info"),
      QStringLiteral("pict"),
      QStringLiteral("object"),
      QStringLiteral("header"),
      QStringLiteral("headerl"),
      QStringLiteral("headerr"),
      QStringLiteral("headerf"),
      QStringLiteral("footer"),
      QStringLiteral("footerl"),
      QStringLiteral("footerr"),
      QStringLiteral("footerf"),
      QStringLiteral("footnote"),
      QStringLiteral("annotation"),
      QStringLiteral("nonshppict"),
      QStringLiteral("fldinst"),
      QStringLiteral("xe"),
      QStringLiteral("tc"),
      QStringLiteral("txe"),
      QStringLiteral("rxe"),
      QStringLiteral("listtable"),
      QStringLiteral("listoverridetable"),
      QStringLiteral("revtbl"),
      QStringLiteral("rsidtbl"),
      QStringLiteral("generator"),
      QStringLiteral("themedata"),
      QStringLiteral("colorschememapping"),
      QStringLiteral("latentstyles"),
      QStringLiteral("datastore"),
      QStringLiteral("xmlnstbl"),
      QStringLiteral("filetbl"),
      QStringLiteral("userprops"),
      QStringLiteral("shp"),
      QStringLiteral("shpinst"),
      QStringLiteral("background"),
      QStringLiteral("pgdsctbl"),
  };
  return nomes;
}

// Reads the rich text a token at a time and hands runs of text, each with its
// format, and paragraph ends to the output.
class LeitorRtf {
 public:
  // Holds a view, so the text must outlive the reader.
  LeitorRtf(QStringView rtf, SaidaRtf& saida) : rtf_(rtf), saida_(saida) {}

  void le();

  // A negative index, meaning no \f in the run, maps to the \deff font; an index missing from the
  // table gives an empty name, which formatoQt treats as no family.
  QString fonte(int indice) const { return fontes_.value(indice < 0 ? deff_ : indice); }
  // Entry 0 and indexes outside the table give an invalid colour, meaning automatic; for example
  // \cf5 with three entries sets no colour.
  QColor cor(int indice) const {
    return indice > 0 && indice < cores_.size() ? cores_.at(indice) : QColor();
  }

 private:
  void palavraControle(QStringView palavra, bool temParametro, int parametro, bool primeiro);
  void simboloControle(QChar c);
  void caractere(QChar c);
  void acrescenta(const QString& texto);
  void fechaBytes();
  void descarrega();
  void paragrafo();
  void fimDeGrupo();

  QStringView rtf_;
  SaidaRtf& saida_;
  qsizetype pos_ = 0;
  EstadoGrupo estado_;
  QList<EstadoGrupo> pilha_;
  // True only from a '{' until the next character, so the word naming a group's destination can be
  // recognised.
  bool inicioDeGrupo_ = false;
  int pular_ = 0;  // stand-in characters of the last \u still to skip

  // The run being gathered, with its single format in formatoPendente_.
  QString pendente_;
  FormatoRtf formatoPendente_;
  QByteArray bytes_;  // \'hh bytes waiting to be decoded together
  // Stays 1252 until \ansicpg changes it.
  int codigoPagina_ = 1252;

  QHash<int, QString> fontes_;
  int deff_ = 0;
  // The font-table entry being read: its \f number and its name so far.
  int fonteAtual_ = -1;
  QString nomeFonte_;
  // Index 0 is the entry closed by the table's leading ';', which gives the automatic colour.
  QList<QColor> cores_;
  int vermelho_ = 0, verde_ = 0, azul_ = 0;
  // Whether the colour being read got any component; without one, its entry stays automatic.
  bool temComponente_ = false;
};

void LeitorRtf::le() {
  const qsizetype n = rtf_.size();
  while (pos_ < n) {
    const QChar c = rtf_[pos_];
    if (c == u'{') {
      // Pending \' bytes are decoded before the group changes, so they get the destination and
      // format they were written under.
      fechaBytes();
      pilha_.append(estado_);
      inicioDeGrupo_ = true;
      pular_ = 0;
      ++pos_;
      continue;
    }
    if (c == u'}') {
      fechaBytes();
      fimDeGrupo();
      pular_ = 0;
      ++pos_;
      // A '}' with nothing pushed ends reading.
      if (pilha_.isEmpty()) break;  // the closing brace of the document
      estado_ = pilha_.takeLast();
      // Popping the outermost group leaves the stack empty, so nothing after the document's
      // closing brace is read.
      if (pilha_.isEmpty()) break;
      continue;
    }
    // Any character clears the flag, so only the group's very first token sees it as true.
    const bool primeiro = inicioDeGrupo_;
    inicioDeGrupo_ = false;
    // A backslash as the last character falls through and is treated as an ordinary character.
    if (c == u'\\' && pos_ + 1 < n) {
      const QChar d = rtf_[pos_ + 1];
      if (letra(d)) {
        qsizetype j = pos_ + 1;
        while (j < n && letra(rtf_[j])) ++j;
        const QStringView palavra = rtf_.sliced(pos_ + 1, j - pos_ - 1);
        bool negativo = false;
        // A minus sign belongs to the parameter only when a digit follows it.
        if (j + 1 < n && rtf_[j] == u'-' && digito(rtf_[j + 1])) {
          negativo = true;
          ++j;
        }
        const qsizetype inicioNumero = j;
        qint64 numero = 0;
        while (j < n && digito(rtf_[j])) {
          // Only the first ten digits are kept, and the line that clamps to the int range bounds
          // the value; for example \fs99999999999 keeps 9999999999 and becomes 2147483647.
          if (j - inicioNumero < 10) numero = numero * 10 + (rtf_[j].unicode() - u'0');
          ++j;
        }
        const bool temParametro = j > inicioNumero;
        // A single space after a control word only delimits it and is not text.
        if (j < n && rtf_[j] == u' ') ++j;
        pos_ = j;
        fechaBytes();
        if (pular_ > 0) {
          --pular_;
          continue;
        }
        numero = qBound(qint64(-2147483647), negativo ? -numero : numero, qint64(2147483647));
        palavraControle(palavra, temParametro, int(numero), primeiro);
        continue;
      }
      if (d == u'\'') {
        // When a hex digit is missing, only the backslash and quote are consumed, and the
        // characters that follow are read as text.
        const int alto = pos_ + 2 < n ? valorHex(rtf_[pos_ + 2]) : -1;
        const int baixo = pos_ + 3 < n ? valorHex(rtf_[pos_ + 3]) : -1;
        pos_ += (alto >= 0 && baixo >= 0) ? 4 : 2;
        if (pular_ > 0) {
          --pular_;
          continue;
        }
        // Bytes are gathered so that a run of escapes is decoded in one pass by fechaBytes.
        if (alto >= 0 && baixo >= 0 && estado_.destino != Destino::Ignorado)
          bytes_.append(char(alto * 16 + baixo));
        continue;
      }
      // A control symbol is a backslash followed by one non-letter.
      pos_ += 2;
      fechaBytes();
      // A \* at the start of a group sends the whole group to Ignorado, even when a known
      // destination word follows.
      if (d == u'*' && primeiro) {
        estado_.destino = Destino::Ignorado;
        continue;
      }
      if (pular_ > 0) {
        --pular_;
        continue;
      }
      simboloControle(d);
      continue;
    }
    ++pos_;
    if (c == u'\r' || c == u'\n') continue;
    fechaBytes();
    if (pular_ > 0) {
      --pular_;
      continue;
    }
    caractere(c);
  }
  // Flushes trailing bytes and the last run even when the input ends without its closing brace.
  fechaBytes();
  descarrega();
}

// Runs before the state is popped, so it sees the inner group; a font entry whose name has no ';'
// is stored when its group closes.
void LeitorRtf::fimDeGrupo() {
  if (estado_.destino == Destino::Fontes && !nomeFonte_.trimmed().isEmpty() && fonteAtual_ >= 0) {
    fontes_.insert(fonteAtual_, nomeFonte_.trimmed());
    nomeFonte_.clear();
  }
}

void LeitorRtf::palavraControle(QStringView palavra, bool temParametro, int parametro,
                                bool primeiro) {
  if (palavra == u"bin") {
    // Binary data: skipped whatever the destination.
    pos_ = qMin(rtf_.size(), pos_ + qMax(0, parametro));
    return;
  }
  // Groups opened inside an ignored group inherit Ignorado through the copied state, so everything
  // in them except \bin is dropped.
  if (estado_.destino == Destino::Ignorado) return;
  // A destination names itself as the first word of its group.
  if (primeiro && palavra == u"fonttbl") {
    estado_.destino = Destino::Fontes;
    return;
  }
  if (primeiro && palavra == u"colortbl") {
    estado_.destino = Destino::Cores;
    temComponente_ = false;
    return;
  }
  if (primeiro && destinosIgnorados().contains(palavra.toString())) {
    estado_.destino = Destino::Ignorado;
    return;
  }
  if (estado_.destino == Destino::Fontes) {
    // Inside the font table only \fN matters, and it starts a new entry; words such as \fnil or
    // \fcharset are dropped.
    if (palavra == u"f" && temParametro) {
      fonteAtual_ = parametro;
      nomeFonte_.clear();
    }
    return;
  }
  if (estado_.destino == Destino::Cores) {
    if (palavra == u"red")
      vermelho_ = qBound(0, parametro, 255);
    else if (palavra == u"green")
      verde_ = qBound(0, parametro, 255);
    else if (palavra == u"blue")
      azul_ = qBound(0, parametro, 255);
    else
      return;
    temComponente_ = true;
    return;
  }
  FormatoRtf& f = estado_.formato;
  // \b and \b1 switch a property on, and \b0 switches it off.
  const bool liga = !temParametro || parametro != 0;
  if (palavra == u"par" || palavra == u"sect" || palavra == u"page" || palavra == u"row") {
    paragrafo();
  } else if (palavra == u"line") {
    acrescenta(QString(QChar(QChar::LineSeparator)));
  } else if (palavra == u"tab" || palavra == u"cell") {
    acrescenta(QStringLiteral("\t"));
  } else if (palavra == u"u" && temParametro) {
    const int codigo = parametro < 0 ? parametro + 65536 : parametro;
    if (codigo > 0 && codigo < 65536) acrescenta(QString(QChar(char16_t(codigo))));
    pular_ = estado_.uc;
  } else if (palavra == u"uc" && temParametro) {
    estado_.uc = qMax(0, parametro);
  } else if (palavra == u"b") {
    f.negrito = liga;
  } else if (palavra == u"i") {
    f.italico = liga;
  } else if (palavra == u"ul") {
    f.sublinhado = liga;
  } else if (palavra == u"ulnone") {
    f.sublinhado = false;
  } else if (palavra == u"f" && temParametro) {
    f.fonte = parametro;
  } else if (palavra == u"fs" && temParametro) {
    // \fs0 or a negative size falls back to 24, which is 12 points.
    f.meioPontos = parametro > 0 ? parametro : 24;
  } else if (palavra == u"cf" && temParametro) {
    f.cor = parametro;
  } else if (palavra == u"plain") {
    // Also resets the font to -1, so the run uses the \deff font.
    f = FormatoRtf();
  } else if (palavra == u"ansicpg" && temParametro) {
    // Affects only bytes decoded after this word, because pending bytes were decoded before the
    // word was handled.
    codigoPagina_ = parametro;
  } else if (palavra == u"deff" && temParametro) {
    deff_ = parametro;
  } else if (palavra == u"emdash") {
    acrescenta(QString(QChar(0x2014)));
  } else if (palavra == u"endash") {
    acrescenta(QString(QChar(0x2013)));
  } else if (palavra == u"bullet") {
    acrescenta(QString(QChar(0x2022)));
  } else if (palavra == u"lquote") {
    acrescenta(QString(QChar(0x2018)));
  } else if (palavra == u"rquote") {
    acrescenta(QString(QChar(0x2019)));
  } else if (palavra == u"ldblquote") {
    acrescenta(QString(QChar(0x201C)));
  } else if (palavra == u"rdblquote") {
    acrescenta(QString(QChar(0x201D)));
  } else if (palavra == u"emspace" || palavra == u"enspace") {
    acrescenta(QStringLiteral(" "));
  }
}

void LeitorRtf::simboloControle(QChar c) {
  switch (c.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
      caractere(c);
      break;
    case u'~':
      // \~ becomes a non-breaking space and \_ a non-breaking hyphen.
      caractere(QChar(0x00A0));
      break;
    case u'_':
      caractere(QChar(0x2011));
      break;
    // A backslash followed by a line break acts as \par.
    case u'\r':
    case u'\n':
      if (estado_.destino == Destino::Texto) paragrafo();
      break;
    default:  // \- (optional hyphen), \| , \: and the unknown ones
      break;
  }
}

void LeitorRtf::caractere(QChar c) {
  switch (estado_.destino) {
    case Destino::Ignorado:
      return;
    case Destino::Fontes:
      // A ';' closes the entry's name under its \f number; a name read before any \f is discarded.
      if (c == u';') {
        if (fonteAtual_ >= 0) fontes_.insert(fonteAtual_, nomeFonte_.trimmed());
        nomeFonte_.clear();
      } else {
        nomeFonte_ += c;
      }
      return;
    case Destino::Cores:
      if (c == u';') {
        // Each ';' adds one entry, even an empty one, so \cf indexes line up with the table.
        cores_.append(temComponente_ ? QColor(vermelho_, verde_, azul_) : QColor());
        vermelho_ = verde_ = azul_ = 0;
        temComponente_ = false;
      }
      return;
    case Destino::Texto:
      acrescenta(QString(c));
      return;
  }
}

void LeitorRtf::acrescenta(const QString& texto) {
  if (estado_.destino == Destino::Fontes) {
    nomeFonte_ += texto;
    return;
  }
  if (estado_.destino != Destino::Texto) return;
  // Control characters are no text (the writer never writes them), nor is
  // the mark that stands for a picture in a document; a tab stands for \tab.
  QString limpo = texto;
  limpo.removeIf([](QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter;
  });
  if (limpo.isEmpty()) return;
  // The previous run is sent when the format differs. Formats are only compared when text arrives,
  // so format changes with no text between them produce no empty runs.
  if (!pendente_.isEmpty() && !(formatoPendente_ == estado_.formato)) descarrega();
  formatoPendente_ = estado_.formato;
  pendente_ += limpo;
}

void LeitorRtf::fechaBytes() {
  if (bytes_.isEmpty()) return;
  QString texto;
  // Code page 1252, or a missing or invalid one, goes through deWindows1252. Any other goes
  // through Qt's "windows-N" decoder, for example windows-1251, and falls back to 1252 when Qt has
  // no such codec.
  if (codigoPagina_ == 1252 || codigoPagina_ <= 0) {
    texto = deWindows1252(bytes_);
  } else {
    QStringDecoder decodificador(QByteArray("windows-") + QByteArray::number(codigoPagina_));
    texto = decodificador.isValid() ? decodificador.decode(bytes_) : deWindows1252(bytes_);
  }
  bytes_.clear();
  acrescenta(texto);
}

void LeitorRtf::descarrega() {
  if (pendente_.isEmpty()) return;
  saida_.texto(pendente_, formatoPendente_);
  pendente_.clear();
}

void LeitorRtf::paragrafo() {
  // Outside the note's text a paragraph word is ignored; the pending run is sent first so it lands
  // before the break.
  if (estado_.destino != Destino::Texto) return;
  descarrega();
  saida_.paragrafo(estado_.formato);
}

// Into a document, through a cursor.
class SaidaDocumento : public SaidaRtf {
 public:
  // The cursor starts at the start of the document, which carrega has already cleared, so each
  // insert appends.
  explicit SaidaDocumento(QTextDocument& documento) : cursor_(&documento) {}
  // Must be set before le runs, because formatoQt asks the reader for font names and colours.
  void defineLeitor(const LeitorRtf* leitor) { leitor_ = leitor; }

  void texto(const QString& texto, const FormatoRtf& formato) override {
    cursor_.insertText(texto, formatoQt(formato));
  }
  void paragrafo(const FormatoRtf& formato) override {
    cursor_.insertBlock(QTextBlockFormat(), formatoQt(formato));
  }

 private:
  // Returns the cached conversion when the run has the same format as the previous one.
  const QTextCharFormat& formatoQt(const FormatoRtf& f) {
    if (temUltimo_ && ultimo_ == f) return ultimoQt_;
    QTextCharFormat q;
    const QString familia = leitor_->fonte(f.fonte);
    if (!familia.isEmpty()) q.setFontFamilies(QStringList{familia});
    // Half-points to points, for example 24 becomes 12.0.
    q.setFontPointSize(f.meioPontos / 2.0);
    q.setFontWeight(f.negrito ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italico);
    q.setFontUnderline(f.sublinhado);
    const QColor cor = leitor_->cor(f.cor);
    // An automatic colour leaves the foreground unset, so the document's default colour applies.
    if (cor.isValid()) q.setForeground(cor);
    ultimo_ = f;
    ultimoQt_ = q;
    temUltimo_ = true;
    return ultimoQt_;
  }

  QTextCursor cursor_;
  const LeitorRtf* leitor_ = nullptr;
  FormatoRtf ultimo_;
  QTextCharFormat ultimoQt_;
  bool temUltimo_ = false;
};

// Into plain text.
class SaidaTexto : public SaidaRtf {
 public:
  void texto(const QString& texto, const FormatoRtf&) override { resultado += texto; }
  // Line breaks from \line stay as LineSeparator here; textoSimples turns them into '\n'.
  void paragrafo(const FormatoRtf&) override { resultado += QLatin1Char('\n'); }
  QString resultado;
};

// Windows-1252 byte of a character, or -1 when the code page has none.
int byte1252(char16_t u) {
  // Bytes A0 to FF stand for the same characters in 1252, so the character is its own byte.
  if (u >= 0xA0 && u <= 0xFF) return u;
  static const QHash<char16_t, int> especiais = [] {
    QHash<char16_t, int> h;
    for (int b = 0x80; b <= 0x9F; ++b) {
      const QString c = deWindows1252(QByteArray(1, char(b)));
      if (c.size() == 1 && c.at(0).unicode() != b) h.insert(c.at(0).unicode(), b);
    }
    return h;
  }();
  return especiais.value(u, -1);
}

// Writes the text of a run: plain ASCII as it is, the rest escaped.
class EscritorRtf {
 public:
  explicit EscritorRtf(QString& saida) : s_(saida) {}

  void controle(QLatin1StringView palavra) {
    s_ += QLatin1Char('\\');
    s_ += palavra;
    // After a control word a letter or digit would join it, so the next literal is preceded by a
    // space, for example "\b a". Symbols and \' escapes need no space.
    precisaEspaco_ = true;
  }
  void controle(QLatin1StringView palavra, int parametro) {
    s_ += QLatin1Char('\\');
    s_ += palavra;
    s_ += QString::number(parametro);
    precisaEspaco_ = true;
  }
  void literal(QChar c) {
    if (precisaEspaco_) s_ += QLatin1Char(' ');
    precisaEspaco_ = false;
    s_ += c;
  }
  void simbolo(QLatin1StringView texto) {
    s_ += texto;
    precisaEspaco_ = false;
  }
  void texto(const QString& t) {
    for (QChar c : t) {
      const char16_t u = c.unicode();
      switch (u) {
        case u'\\':
          simbolo(QLatin1StringView("\\\\"));
          continue;
        case u'{':
          simbolo(QLatin1StringView("\\{"));
          continue;
        case u'}':
          simbolo(QLatin1StringView("\\}"));
          continue;
        case u'\t':
          controle(QLatin1StringView("tab"));
          continue;
        case u'\n':
        case u'\r':
        // Every break inside a block becomes \line, keeping it in the same paragraph; paragraphs
        // come only from the \par between blocks.
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
          controle(QLatin1StringView("line"));
          continue;
        case 0x00A0:
          simbolo(QLatin1StringView("\\~"));
          continue;
        case QChar::ObjectReplacementCharacter:  // a picture in the document
          continue;
        default:
          break;
      }
      // Other control characters are left out.
      if (u < 0x20) continue;
      if (u < 0x80) {
        literal(c);
        continue;
      }
      // Written as \' with two lowercase hex digits, for example é as \'e9 and € as \'80.
      const int b = byte1252(u);
      if (b >= 0) {
        static const char hex[] = "0123456789abcdef";
        s_ += QLatin1StringView("\\'");
        s_ += QLatin1Char(hex[b >> 4]);
        s_ += QLatin1Char(hex[b & 15]);
        precisaEspaco_ = false;
        continue;
      }
      s_ += QLatin1StringView("\\u");
      s_ += QString::number(qint16(u));
      s_ += QLatin1Char('?');
      precisaEspaco_ = false;
    }
  }

 private:
  QString& s_;
  bool precisaEspaco_ = false;
};

// A ';' would end the font-table entry early, so it is removed; an empty or blank name falls back
// to the default family.
QString familiaDe(const QTextCharFormat& f, const QString& padrao) {
  const QStringList familias = f.fontFamilies().toStringList();
  QString nome = familias.isEmpty() ? padrao : familias.first();
  nome.remove(QLatin1Char(';'));
  return nome.trimmed().isEmpty() ? padrao : nome.trimmed();
}

}  // namespace

// Leading whitespace is skipped before checking for "{\rtf".
bool NotaRtf::ehRtf(const QString& nota) {
  qsizetype i = 0;
  while (i < nota.size() && nota.at(i).isSpace()) ++i;
  return QStringView(nota).sliced(i).startsWith(u"{\\rtf");
}

void NotaRtf::carrega(const QString& nota, QTextDocument& documento) {
  documento.clear();
  if (!ehRtf(nota)) {
    // Control characters and the picture mark are no text here either (the
    // writer leaves them out); tabs and line breaks stay.
    QString limpo = nota;
    // Unlike textoSimples, the plain-text path cleans the note before showing it.
    limpo.removeIf([](QChar c) {
      return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
             c == QChar::ObjectReplacementCharacter;
    });
    documento.setPlainText(limpo);
  } else {
    SaidaDocumento saida(documento);
    LeitorRtf leitor(QStringView(nota), saida);
    // Set before le, since formatoQt calls the reader from the first run onward.
    saida.defineLeitor(&leitor);
    leitor.le();
  }
  // Loading is not an edit the person could undo.
  documento.clearUndoRedoStacks();
}

QString NotaRtf::textoSimples(const QString& nota) {
  // A note that is not rich text is returned unchanged, without the cleaning that carrega does.
  if (!ehRtf(nota)) return nota;
  SaidaTexto saida;
  LeitorRtf leitor(QStringView(nota), saida);
  leitor.le();
  // This makes \par and \line both come out as '\n'.
  saida.resultado.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
  return saida.resultado;
}

QString NotaRtf::escreve(const QTextDocument& documento) {
  QString familiaPadrao = documento.defaultFont().family().trimmed();
  familiaPadrao.remove(QLatin1Char(';'));
  if (familiaPadrao.isEmpty()) familiaPadrao = QStringLiteral("Arial");
  const qreal pontos = documento.defaultFont().pointSizeF();
  // A font sized in pixels has no point size, so the default becomes 20 half-points.
  const int meioPontosPadrao = pontos > 0 ? qRound(pontos * 2) : 20;

  // The tables: every font and colour the runs use, in order of use.
  QStringList fontes;
  // Stored as QRgb in order of first use; \cf writes index plus one, because entry 0 is automatic.
  QList<QRgb> cores;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString familia = familiaDe(f, familiaPadrao);
      if (!fontes.contains(familia)) fontes << familia;
      if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QRgb rgb = f.foreground().color().rgb();
        if (!cores.contains(rgb)) cores << rgb;
      }
    }
  }
  // An empty document still gets one font, so \f0 and \deff0 name a real entry.
  if (fontes.isEmpty()) fontes << familiaPadrao;

  QString s;
  s.reserve(documento.characterCount() * 2 + 256);
  EscritorRtf e(s);
  s += QLatin1StringView("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
  for (int i = 0; i < fontes.size(); ++i) {
    // Each font is its own group; the name goes through texto so braces and backslashes are
    // escaped, and its leading space delimits \fnil.
    s += QLatin1StringView("{\\f") + QString::number(i) + QLatin1StringView("\\fnil");
    e.texto(QStringLiteral(" ") + fontes.at(i));
    e.simbolo(QLatin1StringView(";}"));
  }
  s += QLatin1Char('}');
  if (!cores.isEmpty()) {
    // The leading ';' creates the automatic entry 0.
    s += QLatin1StringView("{\\colortbl ;");
    for (QRgb c : std::as_const(cores))
      s += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
    s += QLatin1Char('}');
  }
  e.controle(QLatin1StringView("pard"));

  // What a reader starts with: the first font, 12 points, nothing else.
  FormatoRtf atual;
  // The reader starts with font -1, which is \deff0 and therefore this font 0; a 12-point first
  // fragment in font 0 then writes no \f or \fs.
  atual.fonte = 0;
  bool primeiroBloco = true;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    // \par goes between blocks and not after the last one, so the reader recreates the same number
    // of blocks.
    if (!primeiroBloco) e.controle(QLatin1StringView("par"));
    primeiroBloco = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat f = frag.charFormat();
      FormatoRtf novo;
      // The family is always found, because the table was built with the same familiaDe.
      novo.fonte = int(fontes.indexOf(familiaDe(f, familiaPadrao)));
      const qreal tamanho = f.fontPointSize();
      // A fragment without its own size gets the document's default; a 10-point default gives 20,
      // which differs from 24, so \fs20 is written.
      novo.meioPontos = tamanho > 0 ? qRound(tamanho * 2) : meioPontosPadrao;
      // Weights from DemiBold upward are written as bold, lighter ones as not bold.
      novo.negrito = f.fontWeight() >= QFont::DemiBold;
      novo.italico = f.fontItalic();
      novo.sublinhado = f.fontUnderline();
      novo.cor = 0;
      if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        novo.cor = int(cores.indexOf(f.foreground().color().rgb())) + 1;
      // Only changed properties are written; the reader keeps a format across \par, so nothing
      // needs repeating per paragraph.
      if (novo.cor != atual.cor) e.controle(QLatin1StringView("cf"), novo.cor);
      if (novo.negrito != atual.negrito)
        novo.negrito ? e.controle(QLatin1StringView("b")) : e.controle(QLatin1StringView("b0"));
      if (novo.italico != atual.italico)
        novo.italico ? e.controle(QLatin1StringView("i")) : e.controle(QLatin1StringView("i0"));
      if (novo.sublinhado != atual.sublinhado)
        novo.sublinhado ? e.controle(QLatin1StringView("ul"))
                        : e.controle(QLatin1StringView("ulnone"));
      if (novo.fonte != atual.fonte) e.controle(QLatin1StringView("f"), novo.fonte);
      if (novo.meioPontos != atual.meioPontos) e.controle(QLatin1StringView("fs"), novo.meioPontos);
      atual = novo;
      e.texto(frag.text());
    }
  }
  // The closing brace of the document's outer group.
  e.simbolo(QLatin1StringView("}"));
  return s;
}

}  // namespace zuq
