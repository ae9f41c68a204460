// zuq-cli commands of bank statements, reports and maintenance: the OFX
// import and reader, the reports and the result sheet, backup, restore and
// compaction.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "statements/CompactacaoBanco.h"
#include "statements/CopiaSeguranca.h"
#include "statements/DefinicaoRelatorio.h"
#include "statements/ImportaExtratoOfx.h"
#include "statements/LeitorOfx.h"
#include "statements/MontaPlanilha.h"

#include <QDir>

namespace zuq::cli {

namespace {

// Keys print as plain decimal numbers.
QString textoChave(qint64 chave) { return QString::number(chave); }

// Takes one OFX path, and the import and save run inside the context. An error text is trimmed
// before the refusal.
int importarOfx(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const ResultadoImportacaoExtrato r = ImportaGravaExtratoCC_ofx(ctx, args.first());
    if (!r.ok) return recusa(cli, r.erro.trimmed());
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Banco"), QStringLiteral("AgeConta"), QStringLiteral("Conta"),
                 QStringLiteral("DataInicial"), QStringLiteral("DataFinal"),
                 QStringLiteral("Lancamentos"), QStringLiteral("Saldo")});
    // One row per statement found in the file.
    for (const ExtratoOfx& e : r.extratos) {
      // A statement without a period passes serial day 0 for both dates. The balance cell is empty
      // unless gravaSaldo holds.
      t.linha({textoChave(e.banco), textoChave(e.ageConta), e.conta,
               textoDiaSerial(e.temPeriodo() ? e.dataInicial : 0),
               textoDiaSerial(e.temPeriodo() ? e.dataFinal : 0),
               QString::number(e.lancamentos.size()),
               e.gravaSaldo() ? textoMoeda(*e.saldo) : QString()});
    }
    return 0;
  });
}

// Reads the file without building any context, so only the parse is shown.
int lerOfx(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  const LeitorOfx::Resultado r = LeitorOfx::leArquivo(args.first());
  if (!r.ok) return recusa(cli, r.erro.trimmed());
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Banco"), QStringLiteral("AgeConta"), QStringLiteral("Data"),
               QStringLiteral("Seq"), QStringLiteral("FITID"), QStringLiteral("Valor"),
               QStringLiteral("NumChq"), QStringLiteral("Descricao"), QStringLiteral("Saldo")});
  for (const ExtratoOfx& e : r.extratos) {
    for (qsizetype i = 0; i < e.lancamentos.size(); ++i) {
      const LancamentoOfx& l = e.lancamentos.at(i);
      // The statement's balance is printed only beside its last entry, and only when gravaSaldo
      // holds.
      const bool comSaldo = e.gravaSaldo() && i == e.lancamentos.size() - 1;
      t.linha({textoChave(e.banco), textoChave(e.ageConta), textoDiaSerial(l.data),
               textoChave(l.seq), l.fitid, textoMoeda(l.valor), l.numChq, l.descricao,
               comSaldo ? textoMoeda(*e.saldo) : QString()});
    }
  }
  return 0;
}

// Prints the sheet's headers and then the texto of every cell, row by row.
void escrevePlanilha(const PlanilhaResultado& p, ContextoCli& cli) {
  SaidaTabela t(cli.saida);
  t.cabecalho(p.cabecalhos);
  for (const auto& linha : p.linhas) {
    QStringList textos;
    textos.reserve(linha.size());
    for (const auto& c : linha) textos << c.texto;
    t.linha(textos);
  }
}

// The first argument names the report by its function. An unknown name lists every known name on
// the error stream before the usage error.
int relatorio(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty()) return usoErrado(cli);
  const DefinicaoRelatorio* def = DefinicaoRelatorio::porFuncao(args.first());
  if (!def) {
    QStringList nomes;
    for (const auto& d : DefinicaoRelatorio::todos()) nomes << d.funcao;
    cli.erro << "Relatório desconhecido: " << args.first() << " ("
             << nomes.join(QStringLiteral(", ")) << ").\n";
    return usoErrado(cli);
  }
  std::optional<QString> de, ate, ordenar;
  // Options come in pairs after the name, and each may appear once. A trailing option without a
  // value, a repeated option or an unknown word is a usage error, as in "--de 01/2024 --de
  // 02/2024".
  for (int i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return usoErrado(cli);
    const QString& opcao = args.at(i);
    if (opcao == QLatin1String("--de") && !de) {
      de = args.at(i + 1);
    } else if (opcao == QLatin1String("--ate") && !ate) {
      ate = args.at(i + 1);
    } else if (opcao == QLatin1String("--ordenar") && !ordenar) {
      ordenar = args.at(i + 1);
    } else {
      return usoErrado(cli);
    }
  }
  // Reports without a period reject --de and --ate.
  if (def->tipoPeriodo == PeriodoNenhum && (de || ate)) return usoErrado(cli);
  QList<int> colunas;
  if (ordenar) {
    // Up to three 1-based column numbers are allowed, so "3,1" sorts by column 3 and then column
    // 1, while "2,0" is refused. The upper bound is checked after the sheet is built, since the
    // column count is only known then.
    const QStringList partes = ordenar->split(QLatin1Char(','));
    if (partes.size() > 3) return usoErrado(cli);
    for (const QString& parte : partes) {
      bool ok = false;
      const int c = parte.trimmed().toInt(&ok);
      if (!ok || c < 1) return usoErrado(cli);
      colunas << c;
    }
  }
  QString periodo;
  if (def->tipoPeriodo != PeriodoNenhum) {
    // The period is read into dates first and written again as digits.
    const auto inicio = de ? lePeriodo(def->tipoPeriodo, *de) : std::nullopt;
    const auto fim = ate ? lePeriodo(def->tipoPeriodo, *ate) : std::nullopt;
    const ResultadoPeriodo p =
        RetornaPeriodo(def->tipoPeriodo, inicio.value_or(QDate()), fim.value_or(QDate()));
    if (!p.ok()) return recusa(cli, p.erro);
    periodo = p.periodo;
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // periodo stays empty for reports without a period.
    ResultadoPlanilha r = MontaPlanilha(ctx, def->sql(periodo), def->titulo);
    if (!r.ok) return recusa(cli, r.erro);
    for (int c : colunas)
      if (c > r.planilha.quantidadeColunas())
        return recusa(cli, QStringLiteral("O relatório não tem a coluna %1.").arg(c));
    // With no --ordenar, the list is empty when it reaches ordena.
    r.planilha.ordena(colunas);
    escrevePlanilha(r.planilha, cli);
    return 0;
  });
}

// Runs one arbitrary query, given as a single argument, as a sheet without a title.
int planilha(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const ResultadoPlanilha r = MontaPlanilha(ctx, args.first(), QString());
    if (!r.ok) return recusa(cli, r.erro);
    escrevePlanilha(r.planilha, cli);
    return 0;
  });
}

// The argument is the zip file to write. The command shows the path written and its size in bytes.
int backup(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const ResultadoBackup r = BackUPDB(ctx, args.first());
    if (!r.ok) return recusa(cli, r.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Bytes")});
    t.linha({QDir::toNativeSeparators(r.arquivo), QString::number(r.bytes)});
    return 0;
  });
}

// Shows the restored path and where the database in place before was kept.
int restaurar(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const ResultadoRestauracao r = RestauraDB(ctx, args.first());
    if (!r.ok) return recusa(cli, r.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Restaurado"), QStringLiteral("Anterior")});
    t.linha({QDir::toNativeSeparators(r.restaurado), QDir::toNativeSeparators(r.anterior)});
    return 0;
  });
}

// Takes no arguments. It shows the sizes before and after, and the path of the copy made.
int compactar(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const ResultadoCompactacao r = CompactarDataBase_MDB(ctx);
    if (!r.ok) return recusa(cli, r.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Antes"), QStringLiteral("Depois"), QStringLiteral("Copia")});
    t.linha(
        {QString::number(r.antes), QString::number(r.depois), QDir::toNativeSeparators(r.copia)});
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosExtratos() {
  return {
      {QStringLiteral("importar-ofx"), QStringLiteral("ARQUIVO.ofx"),
       QStringLiteral("Importa um extrato bancário OFX para o extrato de conta corrente; "
                      "mostra cada extrato do arquivo."),
       importarOfx},
      {QStringLiteral("ler-ofx"), QStringLiteral("ARQUIVO.ofx"),
       QStringLiteral("Lê um extrato bancário OFX sem gravar nada; mostra cada lançamento."),
       lerOfx},
      {QStringLiteral("relatorio"),
       QStringLiteral("NOME [--de PERIODO --ate PERIODO] [--ordenar C1[,C2[,C3]]]"),
       QStringLiteral("Mostra um relatório do menu (RelTotalVuvovize, RelExtrato...); período "
                      "MM/AAAA nos relatórios por mês, DD/MM/AAAA no extrato; ordena pelas "
                      "colunas dadas."),
       relatorio},
      {QStringLiteral("planilha"), QStringLiteral("\"SELECT ...\""),
       QStringLiteral("Mostra o resultado de uma consulta como a planilha de resultados; só "
                      "consultas que retornam linhas."),
       planilha},
      {QStringLiteral("backup"), QStringLiteral("ARQUIVO.zip"),
       QStringLiteral("Grava uma cópia do banco de dados num arquivo zip."), backup},
      {QStringLiteral("restaurar"), QStringLiteral("ARQUIVO.zip"),
       QStringLiteral("Restaura o banco de dados de um backup zip; o atual é guardado como "
                      "SistemaZUQ-anterior-AAAAMMDDHHMMSS.mdb."),
       restaurar},
      {QStringLiteral("compactar"), QString(),
       QStringLiteral("Compacta o banco de dados, depois de guardá-lo no arquivo zip do mês; "
                      "mostra os tamanhos em bytes."),
       compactar},
  };
}

}  // namespace zuq::cli
