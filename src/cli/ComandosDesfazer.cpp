// zuq-cli command that takes back the last save of a ledger's month, as the
// ledgers' "Desfazer última gravação" does (without the question).
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "data/DiarioGravacao.h"
#include "investments/CadAplicacao.h"
#include "vehicles/CadastroVeiculo.h"

namespace zuq::cli {

namespace {

// Takes the month in AAAAMM, then an optional ledger name ("despesas" when omitted), then a key
// for the aplicacao and consumo ledgers.
int desfazerMes(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty() || args.size() > 3) return usoErrado(cli);
  const QString livroTexto = args.size() > 1 ? args.at(1) : QStringLiteral("despesas");
  const auto livro = DiarioGravacao::livroDeNome(livroTexto);
  if (!livro) return usoErrado(cli);
  const bool temChave = *livro == LivroGravacao::Aplicacao || *livro == LivroGravacao::Consumo;
  // The month alone needs 1 argument, a ledger with a key needs 3, and any other ledger needs 2.
  // So "202403 aplicacao" (2 where 3 are needed) is a usage error.
  if (args.size() != (args.size() == 1 ? 1 : temChave ? 3 : 2)) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  // chave stays 0 for the ledgers that have no key.
  int chave = 0;
  if (*livro == LivroGravacao::Aplicacao) {
    bool ok = false;
    // The investment code is checked as an integer before the context is built. Its existence and
    // the vehicle lookup need the context, so they happen inside it.
    chave = args.at(2).trimmed().toInt(&ok);
    if (!ok) return recusa(cli, QStringLiteral("Código de aplicação inválido: ") + args.at(2));
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (*livro == LivroGravacao::Aplicacao &&
        !PreencherCadastroAplicacao(ctx, QString::number(chave)))
      return recusa(cli, QStringLiteral("Aplicação %1 não cadastrada.").arg(chave));
    if (*livro == LivroGravacao::Consumo) {
      const auto v = LocalizaVeiculo(ctx, args.at(2));
      if (!v) return recusa(cli, QStringLiteral("Veículo não encontrado: %1").arg(args.at(2)));
      // The key is the vehicle's stored code, not the text that was typed.
      chave = v->codigo;
    }
    const ResultadoDesfazer r = desfazUltimaGravacao(ctx, *livro, *anoMes, chave);
    if (!r.ok) return recusa(cli, r.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Gravação desfeita"), QStringLiteral("Linhas")});
    // Shows the date and time of the save that was taken back, and how many rows it touched.
    t.linha({r.desfeita.dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
             QString::number(r.linhas)});
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosDesfazer() {
  return {
      {QStringLiteral("desfazer-mes"),
       QStringLiteral("AAAAMM [despesas|receitas|aplicacao COD|consumo VEICULO]"),
       QStringLiteral("Desfaz a última gravação do mês (despesas, receitas, uma aplicação ou o "
                      "consumo de um veículo) e mostra a data dela; repetido, refaz."),
       desfazerMes},
  };
}

}  // namespace zuq::cli
