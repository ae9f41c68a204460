// bench_contatos: the contact book with 10,000 contacts against plain
// references measured in the same run: the search list against the same LIKE
// query on a raw prepared statement, the import preview of a 5,000-line file
// against 5,000 raw key lookups, and the note's rich text written and read
// back against the document's own HTML round trip. Figures are the best of
// several repetitions.
#include "AmbienteTeste.h"
#include "contacts/CadastroContato.h"
#include "contacts/ImportacaoContatos.h"
#include "contacts/NotaRtf.h"
#include "data/TransacaoGuarda.h"

#include <sqlcipher/sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zuq;

namespace {

// Each turn is timed by wall clock with its own timer, and the smallest is kept.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
  }
  return melhor;
}

void figura(const char* nome, double valor, const char* unidade) {
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
}

void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// Names that look like names: a first name and two surnames.
QString nome(int i) {
  static const char* const primeiros[] = {"Ana",    "Bruno",  "Carla",  "Davi", "Elisa",
                                          "Fábio",  "Gisele", "Hugo",   "Íris", "João",
                                          "Karina", "Lucas",  "Márcia", "Nuno", "Otávio"};
  static const char* const sobrenomes[] = {"Silva", "Souza",    "Oliveira", "Santos",    "Pereira",
                                           "Lima",  "Carvalho", "Ferreira", "Rodrigues", "Almeida",
                                           "Costa", "Gomes",    "Martins",  "Araújo"};
  // There are 15 first names and 14 surnames for each of two positions. The trailing number keeps
  // every name distinct; i=16 gives "Bruno Souza Silva 16".
  return QString::fromUtf8(primeiros[i % 15]) + QLatin1Char(' ') +
         QString::fromUtf8(sobrenomes[(i / 15) % 14]) + QLatin1Char(' ') +
         QString::fromUtf8(sobrenomes[(i / 210) % 14]) + QStringLiteral(" %1").arg(i);
}

QString notaCurta(int i) {
  // It returns a short RTF note with escaped accents, a red bold day and italics; the day runs 1
  // to 28.
  return QStringLiteral(
             "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl "
             ";\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Anivers\\'e1rio: \\cf1\\b %1/03\\cf0\\b0"
             "\\par \\i Ligar \\'e0 tarde\\i0\\par }")
      .arg(1 + i % 28);
}

// A note of about 50 KB with runs in several formats.
void preencheNota(QTextDocument& d) {
  // Runs are written at one cursor until the document reaches 50,000 characters. Family rotates
  // over 3, size over 8-17, bold on every 4th run and italic on every 5th. The fourth colour is
  // invalid, so one run in four keeps the default colour. A new block starts after every sixth
  // run.
  QTextCursor c(&d);
  const QStringList familias{"Arial", "Comic Sans MS", "Times New Roman"};
  const QList<QColor> cores{QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 192), QColor()};
  int n = 0;
  while (d.characterCount() < 50000) {
    QTextCharFormat f;
    f.setFontFamilies({familias.at(n % 3)});
    f.setFontPointSize(8 + n % 10);
    f.setFontWeight(n % 4 == 0 ? QFont::Bold : QFont::Normal);
    f.setFontItalic(n % 5 == 0);
    if (cores.at(n % 4).isValid()) f.setForeground(cores.at(n % 4));
    c.insertText(QStringLiteral("Ligar à tarde para %1, ação nº %2; ").arg(nome(n)).arg(n), f);
    if (n % 6 == 5) c.insertBlock();
    ++n;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is offscreen unless the caller chose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  AmbienteTeste a;
  if (!a.inicia()) return 1;
  ContextoSistema& ctx = *a.ctx;
  constexpr int Contatos = 10000;
  {
    TransacaoGuarda t(ctx);
    // Odd i goes in Trabalho and even i in Família. Every 50th contact asks for a password. Birth
    // days cycle over 20000 values.
    for (int i = 0; i < Contatos; ++i)
      ctx.executa(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, TelCelFax, Email, "
                                 "Endereco, Nota, DataNasc, SolicitaSenha) VALUES "
                                 "(?,?,?,?,?,?,?,?)"),
                  {i % 2 ? QStringLiteral("Trabalho") : QStringLiteral("Família"), nome(i),
                   QStringLiteral("(11) 9%1").arg(i, 8, 10, QLatin1Char('0')),
                   QStringLiteral("contato%1@exemplo.com.br").arg(i),
                   QStringLiteral("Rua %1, %2").arg(nome(i / 3)).arg(i), notaCurta(i),
                   20000 + i % 20000, i % 50 == 0});
    t.confirma();
  }
  sqlite3* db = ctx.cnConexao->handle();

  // The search list.
  for (const QString& texto : {QStringLiteral("a"), QStringLiteral("ari")}) {
    int nosso = 0, bruto = 0;
    const double tNosso = melhorMs(
        10, [&] { nosso = int(CadastroContato::pesquisa(ctx, texto, GrupoTodos).size()); });
    // The text is wrapped in % for a substring LIKE. The texts used contain no % or _.
    const QByteArray padrao = ("%" + texto + "%").toUtf8();
    const double tBruto = melhorMs(10, [&] {
      sqlite3_stmt* st = nullptr;
      // Preparing happens inside each turn, so the reference pays for it like the book's call.
      sqlite3_prepare_v2(db,
                         "SELECT Grupo, Nome, SolicitaSenha FROM tbCadAgenda WHERE Nome LIKE ? "
                         "ESCAPE '\\' ORDER BY Nome, Grupo",
                         -1, &st, nullptr);
      // SQLITE_STATIC is used because padrao outlives the statement.
      sqlite3_bind_text(st, 1, padrao.constData(), int(padrao.size()), SQLITE_STATIC);
      QList<ItemAgenda> itens;
      while (sqlite3_step(st) == SQLITE_ROW)
        itens.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                      sqlite3_column_int(st, 2) != 0});
      sqlite3_finalize(st);
      bruto = int(itens.size());
    });
    // Only the row counts are compared, and they must match.
    if (nosso != bruto) {
      std::fprintf(stderr, "listas diferentes: %d %d\n", nosso, bruto);
      return 1;
    }
    const QByteArray n = texto.size() == 1 ? "search 1 letter" : "search 3 letters";
    std::printf("%s rows: %d\n", n.constData(), nosso);
    figura((n + " through the book").constData(), tNosso, "ms");
    figura((n + " through a raw prepared statement").constData(), tBruto, "ms");
    razao(n.constData(), tNosso, tBruto);
  }

  // The import preview: 5,000 lines, half of them stored in the group.
  const QString arquivo = a.pasta.filePath(QStringLiteral("contatos.csv"));
  {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    QByteArray bytes = "Nome;Email;Endereco;Celular;Nota\r\n";
    for (int i = 0; i < 4999; ++i) {
      // An odd i gives k=2i, an even number below 10000 stored in Família: i=3 gives contact 6. An
      // even i gives 10000+i, a name never stored: i=4 gives 10004.
      const int k = i % 2 ? 2 * i : Contatos + i;  // even numbers are stored in Família
      // The address is quoted because it holds a comma. Only every 7th line carries a note.
      bytes += QStringLiteral("%1;contato%2@exemplo.com.br;\"Rua %3, %2\";(11) 9%4;%5\r\n")
                   .arg(nome(k))
                   .arg(k)
                   .arg(nome(k / 3))
                   .arg(k, 8, 10, QLatin1Char('0'))
                   .arg(i % 7 ? QString() : QStringLiteral("Aniversário: 5/03 Ligar à tarde"))
                   .toUtf8();
    }
    f.write(bytes);
  }
  SelecaoColunas escolha;
  // Each list column takes its values from one file column, in the file's order.
  escolha[int(ListaColuna::Nome)] = {0};
  escolha[int(ListaColuna::Email)] = {1};
  escolha[int(ListaColuna::Endereco)] = {2};
  escolha[int(ListaColuna::TelCelFax)] = {3};
  escolha[int(ListaColuna::Nota)] = {4};
  int linhas = 0;
  const double tPrevia = melhorMs(5, [&] {
    // A new importer is built in each turn. Any failed check aborts the run instead of giving a
    // time.
    ImportacaoContatos imp(ctx);
    if (!imp.VerificarColunas(arquivo, QStringLiteral(";")) ||
        !imp.VisualizarDados(arquivo, QStringLiteral(";"), QStringLiteral("Família"), escolha))
      std::abort();
    linhas = int(imp.linhas().size());
  });
  QStringList nomes;
  // The same name formula gives the keys for the raw lookups.
  for (int i = 0; i < 5000; ++i) nomes << nome(i % 2 ? 2 * i : Contatos + i);
  const double tChaves = melhorMs(5, [&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tbCadAgenda WHERE Nome = ? AND Grupo = ?", -1, &st,
                       nullptr);
    const QByteArray grupo = QStringLiteral("Família").toUtf8();
    QList<QStringList> achados;
    for (const QString& n : std::as_const(nomes)) {
      // The bind uses SQLITE_TRANSIENT because b dies at the end of each pass. The reset after the
      // rows lets the next name bind.
      const QByteArray b = n.toUtf8();
      sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, grupo.constData(), int(grupo.size()), SQLITE_STATIC);
      while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList valores;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
          valores << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        achados << valores;
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  });
  std::printf("import preview rows: %d\n", linhas);
  figura("import preview of 5,000 lines", tPrevia, "ms");
  figura("5,000 key lookups through a raw prepared statement", tChaves, "ms");
  razao("import preview", tPrevia, tChaves);

  // The note: rich text written and read back, against HTML.
  QTextDocument origem;
  preencheNota(origem);
  QString rtf;
  const double tRtf = melhorMs(10, [&] {
    // RTF is written and then read into a fresh document in each turn. rtf keeps the last text for
    // the size line.
    rtf = NotaRtf::escreve(origem);
    QTextDocument lido;
    NotaRtf::carrega(rtf, lido);
  });
  const double tHtml = melhorMs(10, [&] {
    // The reference is the document's own HTML round trip into a fresh document.
    const QString html = origem.toHtml();
    QTextDocument lido;
    lido.setHtml(html);
  });
  std::printf("note size: %lld characters, rich text %lld characters\n",
              qlonglong(origem.characterCount()), qlonglong(rtf.size()));
  figura("note rich text write and read", tRtf, "ms");
  figura("note HTML write and read", tHtml, "ms");
  razao("note rich text", tRtf, tHtml);
  return 0;
}
