// zuq-cli commands of the fuel ledger: a vehicle's month as the ledger shows
// it, the last-twelve-months strip, the previous-month odometer, and adding
// a fill-up as a person types it.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "util/Moeda.h"
#include "vehicles/CadastroVeiculo.h"
#include "vehicles/CalculoConsumo.h"
#include "vehicles/ConsumoMes.h"

namespace zuq::cli {

namespace {

// Parses AAAAMM: "202403" gives ano 2024 and mes 3. On failure the refusal status is written
// through status and an empty optional is returned, so the caller returns that status. codVeiculo
// is left unset here for leVeiculo to fill.
std::optional<SelecaoConsumo> leMes(ContextoCli& cli, const QString& anoMes, int* status) {
  const auto am = leAnoMesArgumento(anoMes);
  if (!am) {
    *status = recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(anoMes));
    return std::nullopt;
  }
  SelecaoConsumo s;
  s.ano = am->left(4).toInt();
  s.mes = am->mid(4, 2).toInt();
  return s;
}

// The vehicle of a command, by code or plate; refuses when there is none.
bool leVeiculo(ContextoCli& cli, ContextoSistema& ctx, const QString& texto, SelecaoConsumo& s,
               int* status) {
  // LocalizaVeiculo accepts either a code or a plate. Only the vehicle's codigo is copied into the
  // selection.
  const auto v = LocalizaVeiculo(ctx, texto);
  if (!v) {
    *status = recusa(cli, QStringLiteral("Veículo não encontrado: %1").arg(texto));
    return false;
  }
  s.codVeiculo = v->codigo;
  return true;
}

// The cells are already text in LinhaConsumo and are written in the order given, with the columns
// matching the fields one to one.
void escreveMes(ContextoCli& cli, const QList<LinhaConsumo>& linhas) {
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("KM"),
               QStringLiteral("Litros"), QStringLiteral("R$ / Litro"), QStringLiteral("KM / Litro"),
               QStringLiteral("Hodometro"), QStringLiteral("Posto")});
  for (const LinhaConsumo& l : linhas)
    t.linha({l.data, l.valor, l.km, l.litros, l.reaisPorLitro, l.kmPorLitro, l.hodometro, l.posto});
}

int consumo(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  // Starts at 1 but is overwritten by recusa whenever leMes or leVeiculo refuses.
  int status = 1;
  auto sel = leMes(cli, args.at(1), &status);
  if (!sel) return status;
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // The vehicle is looked up inside the lambda because LocalizaVeiculo needs the system context.
    // The month is checked before it, outside the context.
    if (!leVeiculo(cli, ctx, args.at(0), *sel, &status)) return status;
    escreveMes(cli, LeLinhasConsumo(ctx, *sel));
    return 0;
  });
}

int consumo12Meses(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  int status = 1;
  auto sel = leMes(cli, args.at(1), &status);
  if (!sel) return status;
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!leVeiculo(cli, ctx, args.at(0), *sel, &status)) return status;
    // The rows are printed in the index order ordemCronologica gives. Each label turns anoMes
    // "202403" into "03/2024".
    const ResumoConsumo r = PreencheSomatoriaAnualconsumo(ctx, *sel);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Mês"), QStringLiteral("Valor"), QStringLiteral("KM"),
                 QStringLiteral("Litros"), QStringLiteral("KM/Litro"), QStringLiteral("R$/Litro")});
    for (int i : r.ordemCronologica()) {
      const ResumoConsumo::Mes& m = r.meses.at(i);
      QStringList linha{m.anoMes.mid(4, 2) + QLatin1Char('/') + m.anoMes.left(4)};
      // A month without data keeps its label but gets one empty cell per text, so every row has
      // the same number of columns.
      for (const QString& texto : m.textos) linha << (m.temDados ? texto : QString());
      t.linha(linha);
    }
    return 0;
  });
}

int consumoKmAnterior(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  int status = 1;
  auto sel = leMes(cli, args.at(1), &status);
  if (!sel) return status;
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!leVeiculo(cli, ctx, args.at(0), *sel, &status)) return status;
    // Prints the screen's label together with the odometer reading from LeKmUltimoMes.
    const KmUltimoMes km = LeKmUltimoMes(ctx, *sel);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Rótulo"), QStringLiteral("Hodometro")});
    t.linha({km.rotulo(), km.valor()});
    return 0;
  });
}

int consumoIncluir(const QStringList& args, ContextoCli& cli) {
  // Expects vehicle, month, date, value, KM and litres, plus an optional station.
  if (args.size() != 6 && args.size() != 7) return usoErrado(cli);
  int status = 1;
  auto sel = leMes(cli, args.at(1), &status);
  if (!sel) return status;
  const auto data = leDataArgumento(args.at(2));
  if (!data)
    return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(args.at(2)));
  const QStringList nomes = {QStringLiteral("Valor"), QStringLiteral("KM"),
                             QStringLiteral("Litros")};
  // figuras[i], nomes[i] and args[3 + i] correspond, so the refusal can name the field that
  // failed. Values below a default-constructed Moeda are refused.
  Moeda figuras[3];
  for (int i = 0; i < 3; ++i) {
    const auto v = leMoedaArgumento(args.at(3 + i));
    if (!v || *v < Moeda())
      return recusa(cli, QStringLiteral("%1 inválido: %2").arg(nomes.at(i), args.at(3 + i)));
    figuras[i] = *v;
  }
  LinhaConsumo linha;
  // The line is filled as the screen would show it: the value with two decimals, and KM and litres
  // through textoNumeroArmazenado. args.value(6) gives an empty station when the seventh argument
  // is absent.
  linha.data = textoData(*data);
  linha.valor = figuras[0].formata(2);
  linha.km = textoNumeroArmazenado(figuras[1].toDouble());
  linha.litros = textoNumeroArmazenado(figuras[2].toDouble());
  linha.posto = args.value(6);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!leVeiculo(cli, ctx, args.at(0), *sel, &status)) return status;
    QString mensagem;
    // An empty message means failure with nothing to show, giving status 1. On success the whole
    // month is read again and printed.
    if (!IncluirAbastecimento(ctx, *sel, linha, &mensagem))
      return mensagem.isEmpty() ? 1 : recusa(cli, mensagem);
    escreveMes(cli, LeLinhasConsumo(ctx, *sel));
    return 0;
  });
}

}  // namespace

// Registers the four fuel-ledger commands.
QList<DefinicaoComando> comandosVeiculos() {
  return {
      {QStringLiteral("consumo"), QStringLiteral("VEICULO AAAAMM"),
       QStringLiteral("Abastecimentos do mês de um veículo (código ou placa), do mais recente "
                      "ao mais antigo, como a planilha de consumo mostra."),
       consumo},
      {QStringLiteral("consumo-12meses"), QStringLiteral("VEICULO AAAAMM"),
       QStringLiteral("Resumo dos últimos 12 meses até AAAAMM: valor, KM, litros, KM/litro e "
                      "R$/litro de cada mês, do mais antigo ao mais recente."),
       consumo12Meses},
      {QStringLiteral("consumo-km-anterior"), QStringLiteral("VEICULO AAAAMM"),
       QStringLiteral("Hodômetro do último abastecimento antes do mês, como o rótulo da tela."),
       consumoKmAnterior},
      {QStringLiteral("consumo-incluir"),
       QStringLiteral("VEICULO AAAAMM DATA VALOR KM LITROS [POSTO]"),
       QStringLiteral("Grava um abastecimento no mês, com o hodômetro calculado do anterior, e "
                      "mostra o mês."),
       consumoIncluir},
  };
}

}  // namespace zuq::cli
