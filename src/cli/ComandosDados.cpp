// zuq-cli commands on the database: "atualizar" and "sql".
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "data/AtualizaBancoDados.h"
#include "util/Formato.h"

#include <QCoreApplication>
#include <QDir>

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
    default:
      return v.toString();
  }
}

int atualizar(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto rs = ctx.consulta(QStringLiteral("SELECT NumVersao FROM systbVersaoDB"), {}, true);
    if (!rs || rs->Fim())
      return recusa(cli, QStringLiteral("Não foi possível ler a versão do banco de dados."));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Versao")});
    t.linha({QDir::toNativeSeparators(ctx.sPathBancoDados), QString::number(rs->campo(0).toInt())});
    return 0;
  });
}

int sql(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto r = ctx.executa(args.first(), {}, true);
    if (!r.ok()) return 1;
    SaidaTabela t(cli.saida);
    if (!r.rs) {
      t.cabecalho({QStringLiteral("Linhas")});
      t.linha({QString::number(qint64(r.linhas))});
      return 0;
    }
    const Recordset& rs = *r.rs;
    QStringList cab;
    for (const auto& c : rs.colunas()) cab << c.nome;
    t.cabecalho(cab);
    for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
      QStringList linha;
      for (int c = 0; c < rs.quantidadeColunas(); ++c) linha << textoDoValor(rs.valor(l, c));
      t.linha(linha);
    }
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosDados() {
  return {
      {QStringLiteral("atualizar"), QString(),
       QStringLiteral("Cria ou atualiza o banco de dados; mostra o arquivo e a versão do esquema."),
       atualizar},
      {QStringLiteral("sql"), QStringLiteral("\"COMANDO\""),
       QStringLiteral("Executa um comando SQL no dialeto do programa; uma consulta mostra as "
                      "linhas, os demais comandos a quantidade de linhas afetadas."),
       sql},
  };
}

}  // namespace zuq::cli
