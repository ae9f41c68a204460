// zuq-cli commands on the database: "atualizar" and "sql".
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "data/AtualizaBancoDados.h"
#include "util/Formato.h"

#include <QCoreApplication>

namespace zuq::cli {

namespace {

QString textoDoValor(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("Null");
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                      : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double: {
      QString s = QString::number(v.toDouble(), 'g', 15);
      s.replace(QLatin1Char('.'), QLatin1Char(','));
      return s;
    }
    case QMetaType::QByteArray:
      return QStringLiteral("<binário %1 bytes>").arg(v.toByteArray().size());
    default: {
      QString s = v.toString();
      s.replace(QLatin1Char('\t'), QLatin1Char(' '));
      s.replace(QLatin1Char('\n'), QLatin1Char(' '));
      s.remove(QLatin1Char('\r'));
      return s;
    }
  }
}

int atualizar(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) {
    cli.erro << "uso: zuq-cli [--dados PASTA] atualizar\n";
    return 2;
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto rs = ctx.consulta(QStringLiteral("SELECT NumVersao FROM systbVersaoDB"), {}, true);
    if (!rs || rs->Fim()) {
      cli.erro << "Não foi possível ler a versão do banco de dados.\n";
      return 1;
    }
    cli.saida << "Banco de dados: " << ctx.sPathBancoDados << '\n'
              << "Versão do esquema: " << rs->campo(0).toInt() << '\n';
    return 0;
  });
}

int sql(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) {
    cli.erro << "uso: zuq-cli [--dados PASTA] sql \"COMANDO\"\n";
    return 2;
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto r = ctx.executa(args.first(), {}, true);
    if (!r.ok()) return 1;
    if (!r.rs) {
      cli.saida << QString::number(qint64(r.linhas)) << " linha(s) afetada(s)\n";
      return 0;
    }
    const Recordset& rs = *r.rs;
    QStringList cab;
    for (const auto& c : rs.colunas()) cab << c.nome;
    if (!cab.isEmpty()) cli.saida << cab.join(QLatin1Char('\t')) << '\n';
    for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
      QStringList linha;
      for (int c = 0; c < rs.quantidadeColunas(); ++c) linha << textoDoValor(rs.valor(l, c));
      cli.saida << linha.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosDados() {
  return {
      {QStringLiteral("atualizar"), QStringLiteral("atualizar"), atualizar},
      {QStringLiteral("sql"), QStringLiteral("sql \"COMANDO\""), sql},
  };
}

}  // namespace zuq::cli
