// zuq-cli commands for the shared utilities: zip archives, amounts in words,
// CPF/CNPJ, Code 39 pictures, the version of an executable and the XML
// table backups.
#include "backup/XmlImpExp.h"
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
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

int usoErrado(ContextoCli& cli, const QString& uso) {
  cli.erro << "uso: zuq-cli " << uso << '\n';
  return 2;
}

int zip(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 2) return usoErrado(cli, QStringLiteral("zip ARQUIVO.zip FICHEIRO..."));
  ZipClass arquivo;
  for (const QString& f : args.mid(1)) {
    if (!arquivo.AddFile(f)) {
      cli.erro << "O arquivo " << f << " não existe ou não pode ser lido.\n";
      return 1;
    }
  }
  if (!arquivo.WriteZip(args.first(), true)) {
    cli.erro << arquivo.ultimoErro() << '\n';
    return 1;
  }
  cli.saida << arquivo.FileCount() << " arquivo(s) compactado(s) em " << args.first() << '\n';
  return 0;
}

int unzip(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli, QStringLiteral("unzip ARQUIVO.zip PASTA"));
  QString erro;
  if (!zuqUnZip(args.at(0), args.at(1), true, true, nullptr, &erro)) {
    cli.erro << "Não foi possível extrair " << args.at(0) << ":\n" << erro << '\n';
    return 1;
  }
  cli.saida << "Extraído em " << QDir::toNativeSeparators(args.at(1)) << '\n';
  return 0;
}

// "1.234,56", "1234.5" and the like become the "1234,56" the words expect.
QString formaDoExtenso(const QString& valor) {
  const auto m = Moeda::deTexto(valor);
  if (!m || m->dezMilesimos() < 0 || m->dezMilesimos() % 100 != 0) return valor;
  const qint64 centavos = m->dezMilesimos() / 100;
  return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

int extenso(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 && args.size() != 3)
    return usoErrado(cli, QStringLiteral("extenso VALOR [SINGULAR PLURAL]"));
  const QString singular = args.size() == 3 ? args.at(1) : QStringLiteral("real");
  const QString plural = args.size() == 3 ? args.at(2) : QStringLiteral("reais");
  QString valor = formaDoExtenso(args.first());
  QString erro;
  const QString texto = zuqValorExtenso(valor, singular, plural, &erro);
  if (texto.isEmpty()) {
    cli.erro << erro << '\n';
    return 1;
  }
  cli.saida << texto << '\n';
  return 0;
}

int cpfcnpj(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli, QStringLiteral("cpfcnpj NUMERO"));
  QString numero = args.first();
  const bool valido = zuqVerificaCGCCPF(numero);
  cli.saida << numero << ' ' << (valido ? "válido" : "inválido") << '\n';
  return valido ? 0 : 1;
}

int code39(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2 && args.size() != 3)
    return usoErrado(cli, QStringLiteral("code39 TEXTO SAIDA.png [ALTURA]"));
  int altura = 80;
  if (args.size() == 3) {
    bool ok = false;
    altura = args.at(2).toInt(&ok);
    if (!ok || altura < 8 || altura > 4000) {
      cli.erro << "Altura inválida: " << args.at(2) << " (use de 8 a 4000 pixels).\n";
      return 1;
    }
  }
  const QImage imagem = zuqCodBarra39(args.at(0), altura);
  if (!imagem.save(args.at(1))) {
    cli.erro << "Não foi possível gravar a imagem " << args.at(1)
             << " (a extensão escolhe o formato: .png, .bmp, .jpg).\n";
    return 1;
  }
  cli.saida << imagem.width() << 'x' << imagem.height() << " gravada em " << args.at(1) << '\n';
  return 0;
}

int versao(const QStringList& args, ContextoCli& cli) {
  if (args.size() > 1) return usoErrado(cli, QStringLiteral("versao [EXECUTAVEL]"));
  if (args.isEmpty()) {
    cli.saida << VersaoPropria().texto() << '\n';
    return 0;
  }
  const auto v = VersaoArquivo(args.first());
  if (!v) {
    cli.erro << "O arquivo " << args.first() << " não tem um bloco de versão deste programa.\n";
    return 1;
  }
  cli.saida << v->texto() << '\n';
  return 0;
}

int xmlExportar(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 2)
    return usoErrado(cli, QStringLiteral("xml-exportar ARQUIVO.xml \"SELECT ...\"..."));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    QString gravado;
    int registros = 0;
    if (!exportaXml(ctx, args.mid(1), args.first(), &gravado, &registros)) {
      cli.erro << "A exportação não foi feita.\n";
      return 1;
    }
    cli.saida << registros << " registro(s) gravado(s) em " << QDir::toNativeSeparators(gravado)
              << '\n';
    return 0;
  });
}

// The import of the screens without dialogs. The backup holds what the delete
// statements remove: each "DELETE [*] FROM ..." read as "SELECT * FROM ...".
int xmlImportar(const QStringList& args, ContextoCli& cli) {
  const QString uso = QStringLiteral("xml-importar ARQUIVO.xml TABELA \"DELETE ...\"...");
  if (args.size() < 3) return usoErrado(cli, uso);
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
      cli.erro << "Só são aceitos comandos \"DELETE ... FROM tabela ...\": " << sql << '\n';
      return 2;
    }
    const QString consulta = QStringLiteral("SELECT * FROM ") + sql.mid(m.capturedEnd());
    if (tabelaDaConsulta(consulta).compare(d.nomeTabela, Qt::CaseInsensitive) == 0)
      temTabela = true;
    d.consultas << consulta;
  }
  if (!temTabela) d.consultas.prepend(QStringLiteral("SELECT * FROM ") + d.nomeTabela);
  if (!QFileInfo::exists(d.arquivo)) {
    cli.erro << "O arquivo " << d.arquivo << " não existe.\n";
    return 1;
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    d.caminhoTrabalho =
        QDir(ctx.sPathDados).filePath(nomeArquivoXmlPadrao(d.nomeTabela, ctx.relogio().agora()));
    int inseridos = 0;
    QString backup;
    if (!importaXml(ctx, d, &inseridos, &backup)) {
      cli.erro << "A importação não foi feita; os dados ficaram como estavam.\n";
      return 1;
    }
    cli.saida << "Cópia dos dados anteriores: " << QDir::toNativeSeparators(backup) << '\n'
              << inseridos << " registro(s) importado(s) de " << d.arquivo << '\n';
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosUtilitarios() {
  return {
      {QStringLiteral("zip"), QStringLiteral("zip ARQUIVO.zip FICHEIRO..."), zip},
      {QStringLiteral("unzip"), QStringLiteral("unzip ARQUIVO.zip PASTA"), unzip},
      {QStringLiteral("extenso"), QStringLiteral("extenso VALOR [SINGULAR PLURAL]"), extenso},
      {QStringLiteral("cpfcnpj"), QStringLiteral("cpfcnpj NUMERO"), cpfcnpj},
      {QStringLiteral("code39"), QStringLiteral("code39 TEXTO SAIDA.png [ALTURA]"), code39},
      {QStringLiteral("versao"), QStringLiteral("versao [EXECUTAVEL]"), versao},
      {QStringLiteral("xml-exportar"), QStringLiteral("xml-exportar ARQUIVO.xml \"SELECT ...\"..."),
       xmlExportar},
      {QStringLiteral("xml-importar"),
       QStringLiteral("xml-importar ARQUIVO.xml TABELA \"DELETE ...\"..."), xmlImportar},
  };
}

}  // namespace zuq::cli
