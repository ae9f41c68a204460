// zuq-cli commands for the shared utilities: zip archives, amounts in words,
// CPF/CNPJ, Code 39 pictures, the version of an executable and the XML
// table backups.
#include "backup/XmlImpExp.h"
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "util/Codigo39.h"
#include "util/Compactacao.h"
#include "util/CpfCnpj.h"
#include "util/Moeda.h"
#include "util/ValorExtenso.h"
#include "util/VersaoArquivo.h"
#include "util/ZipClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace zuq::cli {

namespace {

// The first argument is the archive and every later argument is a file to add. Files are added in
// order, and the first one that fails refuses the command before WriteZip runs, so no archive is
// written.
int zip(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 2) return usoErrado(cli);
  ZipClass arquivo;
  for (const QString& f : args.mid(1)) {
    if (!arquivo.AddFile(f))
      return recusa(cli, QStringLiteral("O arquivo ") + f +
                             QStringLiteral(" não existe ou não pode ser lido."));
  }
  // On failure the refusal shows the text from ultimoErro. On success the count column comes from
  // FileCount after the write.
  if (!arquivo.WriteZip(args.first(), true)) return recusa(cli, arquivo.ultimoErro());
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Compactados")});
  t.linha({QDir::toNativeSeparators(args.first()), QString::number(arquivo.FileCount())});
  return 0;
}

// Takes exactly the archive and the destination folder. When zuqUnZip fails, its error text is
// shown after a line break below the archive name.
int unzip(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  QString erro;
  if (!zuqUnZip(args.at(0), args.at(1), true, true, nullptr, &erro))
    return recusa(cli, QStringLiteral("Não foi possível extrair ") + args.at(0) +
                           QStringLiteral(":\n") + erro);
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Pasta")});
  t.linha({QDir::toNativeSeparators(args.at(1))});
  return 0;
}

// "1.234,56", "1234.5" and the like become the "1234,56" the words expect.
QString formaDoExtenso(const QString& valor) {
  // Moeda keeps values in ten-thousandths. Only non-negative values with at most two decimals are
  // rewritten: "1.234,56" read as 12345600 gives 123456 cents, so "1234,56". Anything else, such
  // as 0,005 (50, and 50 % 100 != 0), is returned unchanged for zuqValorExtenso to judge.
  const auto m = Moeda::deTexto(valor);
  if (!m || m->dezMilesimos() < 0 || m->dezMilesimos() % 100 != 0) return valor;
  const qint64 centavos = m->dezMilesimos() / 100;
  // The cents are padded to two digits: 1205 cents gives "12,05", and "1234.5" gives "1234,50".
  return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

int extenso(const QStringList& args, ContextoCli& cli) {
  // Either the value alone or the value with both unit names. Two arguments are refused, because a
  // singular name without its plural has no meaning here.
  if (args.size() != 1 && args.size() != 3) return usoErrado(cli);
  const QString singular = args.size() == 3 ? args.at(1) : QStringLiteral("real");
  const QString plural = args.size() == 3 ? args.at(2) : QStringLiteral("reais");
  QString valor = formaDoExtenso(args.first());
  QString erro;
  const QString texto = zuqValorExtenso(valor, singular, plural, &erro);
  // An empty text is treated as failure, and the refusal shows the reason zuqValorExtenso wrote
  // into erro.
  if (texto.isEmpty()) return recusa(cli, erro);
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Extenso")});
  t.linha({texto});
  return 0;
}

int cpfcnpj(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  QString numero = args.first();
  // A copy of the argument is passed, and the table prints that copy after the call rather than
  // the argument itself. The Valido column can only show true, because invalid numbers were
  // already refused.
  if (!zuqVerificaCGCCPF(numero))
    return recusa(cli, QStringLiteral("CPF/CNPJ inválido: ") + args.first());
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Numero"), QStringLiteral("Valido")});
  t.linha({numero, textoSimNao(true)});
  return 0;
}

int code39(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2 && args.size() != 3) return usoErrado(cli);
  // The default height is 80 pixels. A third argument must parse as an integer from 8 to 4000.
  int altura = 80;
  if (args.size() == 3) {
    bool ok = false;
    altura = args.at(2).toInt(&ok);
    if (!ok || altura < 8 || altura > 4000)
      return recusa(cli, QStringLiteral("Altura inválida: ") + args.at(2) +
                             QStringLiteral(" (use de 8 a 4000 pixels)."));
  }
  const QImage imagem = zuqCodBarra39(args.at(0), altura);
  // With no format given, QImage::save picks the format from the file's suffix, and it fails for
  // an unknown suffix. The width and height shown come from the drawn image.
  if (!imagem.save(args.at(1)))
    return recusa(cli, QStringLiteral("Não foi possível gravar a imagem ") + args.at(1) +
                           QStringLiteral(" (a extensão escolhe o formato: .png, .bmp, .jpg)."));
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Largura"), QStringLiteral("Altura")});
  t.linha({QDir::toNativeSeparators(args.at(1)), QString::number(imagem.width()),
           QString::number(imagem.height())});
  return 0;
}

int versao(const QStringList& args, ContextoCli& cli) {
  if (args.size() > 1) return usoErrado(cli);
  // With no argument this prints the program's own version. With one, it prints the version block
  // read from that executable, and refuses when VersaoArquivo finds none.
  QString texto = VersaoPropria().texto();
  if (!args.isEmpty()) {
    const auto v = VersaoArquivo(args.first());
    if (!v)
      return recusa(cli, QStringLiteral("O arquivo ") + args.first() +
                             QStringLiteral(" não tem um bloco de versão deste programa."));
    texto = v->texto();
  }
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Versao")});
  t.linha({texto});
  return 0;
}

int xmlExportar(const QStringList& args, ContextoCli& cli) {
  // The first argument is the output XML and every later argument is a query. The table shows the
  // path exportaXml reports through gravado and the number of records it wrote.
  if (args.size() < 2) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    QString gravado;
    int registros = 0;
    if (!exportaXml(ctx, args.mid(1), args.first(), &gravado, &registros))
      return recusa(cli, QStringLiteral("A exportação não foi feita."));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Registros")});
    t.linha({QDir::toNativeSeparators(gravado), QString::number(registros)});
    return 0;
  });
}

// The import of the screens without dialogs. The backup holds what the delete
// statements remove: each "DELETE [*] FROM ..." read as "SELECT * FROM ...".
int xmlImportar(const QStringList& args, ContextoCli& cli) {
  // Needs the file, the table and at least one DELETE statement. The pattern allows leading
  // spaces, an optional "*" and any letter case. For example "delete * from Despesas where x=1"
  // becomes "SELECT * FROM Despesas where x=1".
  if (args.size() < 3) return usoErrado(cli);
  static const QRegularExpression reDelete(QStringLiteral("^\\s*DELETE\\s+(\\*\\s+)?FROM\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
  ImportacaoXml d;
  d.arquivo = args.at(0);
  d.nomeTabela = args.at(1).trimmed();
  d.exclusoes = args.mid(2);
  bool temTabela = false;
  for (const QString& sql : d.exclusoes) {
    const auto m = reDelete.match(sql);
    if (!m.hasMatch()) {
      // A statement that does not match is printed on the error stream before the usage refusal,
      // so the user sees which statement was rejected.
      cli.erro << "Só são aceitos comandos \"DELETE ... FROM tabela ...\": " << sql << '\n';
      return usoErrado(cli);
    }
    const QString consulta = QStringLiteral("SELECT * FROM ") + sql.mid(m.capturedEnd());
    // tabelaDaConsulta extracts the table each query reads, and the names are compared ignoring
    // case.
    if (tabelaDaConsulta(consulta).compare(d.nomeTabela, Qt::CaseInsensitive) == 0)
      temTabela = true;
    d.consultas << consulta;
  }
  // When no statement targets the named table, a full SELECT of that table is put first, so the
  // backup always covers the table being replaced.
  if (!temTabela) d.consultas.prepend(QStringLiteral("SELECT * FROM ") + d.nomeTabela);
  // The file's existence is checked before comContexto is called.
  if (!QFileInfo::exists(d.arquivo))
    return recusa(cli, QStringLiteral("O arquivo ") + d.arquivo + QStringLiteral(" não existe."));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // The working file goes in the data folder. Its name is built from the table name and the
    // context clock's current time.
    d.caminhoTrabalho =
        QDir(ctx.sPathDados).filePath(nomeArquivoXmlPadrao(d.nomeTabela, ctx.relogio().agora()));
    int inseridos = 0;
    QString backup;
    if (!importaXml(ctx, d, &inseridos, &backup))
      return recusa(cli,
                    QStringLiteral("A importação não foi feita; os dados ficaram como estavam."));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Registros"), QStringLiteral("Copia")});
    // On success the table shows the rows inserted and the backup path that importaXml reported.
    t.linha({QString::number(inseridos), QDir::toNativeSeparators(backup)});
    return 0;
  });
}

}  // namespace

// Registers the utility commands as name, usage, help text and handler.
QList<DefinicaoComando> comandosUtilitarios() {
  return {
      {QStringLiteral("zip"), QStringLiteral("ARQUIVO.zip FICHEIRO..."),
       QStringLiteral("Compacta os arquivos num arquivo zip."), zip},
      {QStringLiteral("unzip"), QStringLiteral("ARQUIVO.zip PASTA"),
       QStringLiteral("Extrai um arquivo zip na pasta."), unzip},
      {QStringLiteral("extenso"), QStringLiteral("VALOR [SINGULAR PLURAL]"),
       QStringLiteral("Escreve o valor por extenso (\"real\"/\"reais\" se não informados)."),
       extenso},
      {QStringLiteral("cpfcnpj"), QStringLiteral("NUMERO"),
       QStringLiteral("Confere os dígitos de um CPF ou CNPJ e mostra o número formatado."),
       cpfcnpj},
      {QStringLiteral("code39"), QStringLiteral("TEXTO SAIDA.png [ALTURA]"),
       QStringLiteral("Desenha o texto em código de barras 39 numa imagem."), code39},
      {QStringLiteral("versao"), QStringLiteral("[EXECUTAVEL]"),
       QStringLiteral("Mostra a versão deste programa ou a gravada num executável."), versao},
      {QStringLiteral("xml-exportar"), QStringLiteral("ARQUIVO.xml \"SELECT ...\"..."),
       QStringLiteral("Grava o resultado das consultas num arquivo XML de cópia de tabelas."),
       xmlExportar},
      {QStringLiteral("xml-importar"), QStringLiteral("ARQUIVO.xml TABELA \"DELETE ...\"..."),
       QStringLiteral("Restaura uma tabela de um arquivo XML: guarda antes uma cópia do que os "
                      "comandos DELETE removem e troca tudo numa transação."),
       xmlImportar},
  };
}

}  // namespace zuq::cli
