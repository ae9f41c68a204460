// zuq-cli commands of the investments and stocks: the month of an investment,
// its last twelve months, a new entry, the annual summary, the stock
// portfolio, a new trade and the costs of a trade.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "investments/CadAplicacao.h"
#include "investments/MovAcoes.h"
#include "investments/MovAplicacao.h"
#include "investments/ResumoAplicAnual.h"
#include "investments/TabelasCustodia.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <QHash>

namespace zuq::cli {

namespace {

// Options of a command: "--nome" takes `valores` values, in any place after
// the positional arguments; nullopt for an unknown option or a missing value.
struct Opcoes {
  // Every argument that does not start with "--", in the order given.
  QStringList posicionais;
  // The values taken by each option, keyed by the option with its dashes. An option with zero
  // values still gets an empty list.
  QHash<QString, QStringList> valores;
  // True for a flag with zero values too, because its empty list is stored.
  bool tem(const QString& nome) const { return valores.contains(nome); }
  // The first value of the option, or an empty string when the option is absent.
  QString valor(const QString& nome) const { return valores.value(nome).value(0); }
};

// The n words after an option are taken as its values even if they start with "--". For example,
// {"--de","01/01/2024","ABC"} with "--de" taking 1 gives --de=["01/01/2024"] and positional
// ["ABC"].
std::optional<Opcoes> leOpcoes(const QStringList& args, const QHash<QString, int>& conhecidas) {
  Opcoes o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a.startsWith(QLatin1String("--"))) {
      if (!conhecidas.contains(a) || o.valores.contains(a)) return std::nullopt;
      const int n = conhecidas.value(a);
      // The option at i needs positions i+1 to i+n. With 3 arguments and "--de" last (i=2, n=1), 3
      // >= 3 refuses.
      if (i + n >= args.size()) return std::nullopt;
      o.valores.insert(a, args.mid(i + 1, n));
      i += n;
    } else {
      o.posicionais << a;
    }
  }
  return o;
}

// Surrounding spaces are ignored. Text that is not an integer, or does not fit in an int, gives
// nullopt.
std::optional<int> leInteiro(const QString& texto) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// Carries the first error found while reading arguments. Each reader returns a harmless default on
// failure, so a command can read everything and check the message once.
struct Refugo {
  QString mensagem;
};

// Readers that refuse with the message a person needs.
int codigoAplicacao(const QString& t, Refugo& r) {
  const auto n = leInteiro(t);
  // Unlike the other readers this one overwrites the message. It is always evaluated first,
  // because it is the argument of mesDe.
  if (!n) r.mensagem = QStringLiteral("Código de aplicação inválido: ") + t;
  return n.value_or(0);
}

MesAplicacao mesDe(int cod, const QString& t, Refugo& r) {
  MesAplicacao m;
  m.codAplicacao = cod;
  const auto am = leAnoMesArgumento(t);
  if (!am) {
    if (r.mensagem.isEmpty())
      r.mensagem = QStringLiteral("Mês inválido: ") + t + QStringLiteral(" (use AAAAMM).");
    return m;
  }
  // The month text is split into year and month, so "202403" gives ano 2024 and mes 3.
  m.ano = am->left(4).toInt();
  m.mes = am->right(2).toInt();
  return m;
}

QDate dataDe(const QString& t, Refugo& r) {
  const auto d = leDataArgumento(t);
  if (!d && r.mensagem.isEmpty())
    r.mensagem = QStringLiteral("Data inválida: ") + t + QStringLiteral(" (use DD/MM/AAAA).");
  // An unreadable date becomes a null QDate.
  return d.value_or(QDate());
}

Moeda valorDe(const QString& t, Refugo& r) {
  const auto v = leMoedaArgumento(t);
  if (!v && r.mensagem.isEmpty()) r.mensagem = QStringLiteral("Valor inválido: ") + t;
  return v.value_or(Moeda());
}

qint64 quantidadeDe(const QString& t, Refugo& r) {
  bool ok = false;
  const qint64 n = t.trimmed().toLongLong(&ok);
  // Zero is accepted and negatives are refused. On a parse failure the result is 0, while a parsed
  // negative is returned as it is, with the message set.
  if ((!ok || n < 0) && r.mensagem.isEmpty())
    r.mensagem = QStringLiteral("Quantidade inválida: ") + t;
  return ok ? n : 0;
}

// The investment must exist.
bool aplicacaoExiste(ContextoSistema& ctx, int cod) {
  // An investment exists when its register can be filled.
  return PreencherCadastroAplicacao(ctx, QString::number(cod)).has_value();
}

QString naoCadastrada(int cod) { return QStringLiteral("Aplicação %1 não cadastrada.").arg(cod); }

void escreveMes(SaidaTabela& t, const PlanilhaAplicacao& p) {
  t.cabecalho({QStringLiteral("Data"), QStringLiteral("Valor Aplicação"),
               QStringLiteral("Aplicado"), QStringLiteral("Resgatado"), QStringLiteral("Taxa"),
               QStringLiteral("Valor Juros")});
  for (const auto& l : p.linhas) {
    // Rows without a valid date are left out of the output.
    if (!l.data.isValid()) continue;
    t.linha({textoData(l.data), textoValorAplicacao(l.valor), textoValorAplicacao(l.aplicado),
             textoValorAplicacao(l.resgatado), textoTaxaAplicacao(l.taxa),
             textoJurosAplicacao(l.juros)});
  }
}

// Both arguments are read and checked before the context is built. A bad code or month refuses
// without reaching comContexto.
int aplicacoes(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  Refugo r;
  const MesAplicacao alvo = mesDe(codigoAplicacao(args.at(0), r), args.at(1), r);
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!aplicacaoExiste(ctx, alvo.codAplicacao))
      return recusa(cli, naoCadastrada(alvo.codAplicacao));
    const auto p = PreencherPlanilhaAplicacao(ctx, alvo);
    // When the month cannot be filled, the command returns 1 with no message of its own.
    if (!p) return 1;
    SaidaTabela t(cli.saida);
    escreveMes(t, *p);
    return 0;
  });
}

int aplicacoes12Meses(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  Refugo r;
  const MesAplicacao alvo = mesDe(codigoAplicacao(args.at(0), r), args.at(1), r);
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!aplicacaoExiste(ctx, alvo.codAplicacao))
      return recusa(cli, naoCadastrada(alvo.codAplicacao));
    const FaixaAplicacao f = PreencheSomatoriaAnual(ctx, alvo);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Mês"), QStringLiteral("Valor"), QStringLiteral("Aplicado"),
                 QStringLiteral("Resgate"), QStringLiteral("Juros"), QStringLiteral("Taxa")});
    // A month without entries prints only its label with five empty cells. Amounts use 2 decimals
    // and the rate uses 3.
    for (const auto& m : f.emOrdem()) {
      if (!m.temLancamentos) {
        t.linha({m.rotuloMesAno(), {}, {}, {}, {}, {}});
        continue;
      }
      t.linha({m.rotuloMesAno(), m.valor.formata(2), m.aplicado.formata(2), m.resgate.formata(2),
               m.juros.formata(2), m.taxa.formata(3)});
    }
    return 0;
  });
}

// Takes 4 to 6 arguments, where APLICADO and RESGATADO are optional and fill in that order.
int aplicacoesIncluir(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 4 || args.size() > 6) return usoErrado(cli);
  Refugo r;
  const MesAplicacao alvo = mesDe(codigoAplicacao(args.at(0), r), args.at(1), r);
  LancamentoAplicacao novo;
  novo.data = dataDe(args.at(2), r);
  novo.valor = valorDe(args.at(3), r);
  if (args.size() > 4) novo.aplicado = valorDe(args.at(4), r);
  if (args.size() > 5) novo.resgatado = valorDe(args.at(5), r);
  // The range check runs only when no earlier reader failed, so a badly written date keeps its own
  // message.
  if (r.mensagem.isEmpty() && (novo.data < QDate(1990, 1, 1) || novo.data > QDate(2100, 12, 31)))
    r.mensagem = QStringLiteral("A data deve estar entre 01/01/1990 e 31/12/2100.");
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    if (!aplicacaoExiste(ctx, alvo.codAplicacao))
      return recusa(cli, naoCadastrada(alvo.codAplicacao));
    auto p = PreencherPlanilhaAplicacao(ctx, alvo);
    if (!p) return 1;
    // The new entry is appended to the month's current rows, and the whole list is written back
    // through GravarMesAplicacao.
    p->linhas.append(novo);
    const ResultadoInvestimento g = GravarMesAplicacao(ctx, alvo, p->linhas);
    if (!g.ok()) return recusa(cli, g.mensagem);
    // The month is read again after writing, so the table shows what was stored and not the list
    // built here.
    p = PreencherPlanilhaAplicacao(ctx, alvo);
    if (!p) return 1;
    SaidaTabela t(cli.saida);
    escreveMes(t, *p);
    return 0;
  });
}

int resumoAplicacoes(const QStringList& args, ContextoCli& cli) {
  // "--inativas" takes no values, and exactly one positional month must remain.
  const auto o = leOpcoes(args, {{QStringLiteral("--inativas"), 0}});
  if (!o || o->posicionais.size() != 1) return usoErrado(cli);
  Refugo r;
  // Code 0 is passed because the summary covers all the investments, not one.
  const MesAplicacao alvo = mesDe(0, o->posicionais.at(0), r);
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto resumo =
        PreencherResumoAplicAnual(ctx, alvo.ano, alvo.mes, o->tem(QStringLiteral("--inativas")));
    if (!resumo) return 1;
    SaidaTabela t(cli.saida);
    QStringList cab{QStringLiteral("Aplicação")};
    const QList<int> meses = resumo->mesesEmOrdem();
    for (int m : meses) cab << resumo->rotuloMes(m);
    t.cabecalho(cab);
    for (const auto& l : resumo->linhas) {
      QStringList linha{l.rotulo};
      // The month numbers are 1-based indices into l.meses, so month 1 reads element 0.
      for (int m : meses) linha << l.meses[size_t(m - 1)].formata(2);
      t.linha(linha);
    }
    return 0;
  });
}

int acoes(const QStringList& args, ContextoCli& cli) {
  const auto o = leOpcoes(args, {{QStringLiteral("--de"), 1},
                                 {QStringLiteral("--ate"), 1},
                                 {QStringLiteral("--status"), 1},
                                 {QStringLiteral("--acao"), 1},
                                 {QStringLiteral("--resumo"), 0}});
  if (!o || !o->posicionais.isEmpty()) return usoErrado(cli);
  // "Today" comes from the CLI clock. The same day seeds the default filter and is passed to
  // PreencherPlanilhaAcoes.
  const QDate hoje = cli.relogio.hoje();
  FiltroAcoes filtro = FiltroAcoes::padrao(hoje);
  Refugo r;
  if (o->tem(QStringLiteral("--de"))) filtro.inicio = dataDe(o->valor(QStringLiteral("--de")), r);
  if (o->tem(QStringLiteral("--ate"))) filtro.fim = dataDe(o->valor(QStringLiteral("--ate")), r);
  if (o->tem(QStringLiteral("--status"))) {
    // A given --status clears all three statuses and sets only the listed ones, so "2,3" keeps
    // Comprada and Liquidada. "--status ," leaves none set.
    filtro.analise = filtro.comprada = filtro.liquidada = false;
    const QString lista = o->valor(QStringLiteral("--status"));
    for (const QString& s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const auto n = leInteiro(s);
      if (!n || *n < 1 || *n > 3) {
        // The first bad item stops the loop, and its message replaces any earlier date message.
        r.mensagem = QStringLiteral("Status inválido: ") + s +
                     QStringLiteral(
                         " (use 1 Análise, 2 Comprada, 3 Liquidada, separados por "
                         "vírgula).");
        break;
      }
      (*n == 1 ? filtro.analise : *n == 2 ? filtro.comprada : filtro.liquidada) = true;
    }
  }
  // Without --acao this is an empty string.
  filtro.acao = o->valor(QStringLiteral("--acao"));
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto carteira = PreencherPlanilhaAcoes(ctx, filtro, hoje);
    if (!carteira) return 1;
    SaidaTabela t(cli.saida);
    // --resumo prints only the totals row and skips the per-operation table.
    if (o->tem(QStringLiteral("--resumo"))) {
      const ResumoAcoes& s = carteira->resumo;
      t.cabecalho({QStringLiteral("Lucro Liquidada"), QStringLiteral("Lucro Comprada"),
                   QStringLiteral("Total aplicada"), QStringLiteral("Percentual Mês"),
                   QStringLiteral("Menor Data")});
      t.linha({s.lucroLiquidada.formata(2), s.lucroComprada.formata(2), s.totalAplicada.formata(2),
               s.textoPercentualMes(), textoDiaSerial(s.menorData)});
      return 0;
    }
    t.cabecalho({QStringLiteral("Chave"),
                 QStringLiteral("Status"),
                 QStringLiteral("Ação"),
                 QStringLiteral("Data Compra"),
                 QStringLiteral("Qtd Compra"),
                 QStringLiteral("Valor Compra"),
                 QStringLiteral("Total Compra"),
                 QStringLiteral("Data Venda"),
                 QStringLiteral("Qtd Venda"),
                 QStringLiteral("Valor Venda"),
                 QStringLiteral("Total Venda"),
                 QStringLiteral("Maior Cotação"),
                 QStringLiteral("Difer. %"),
                 QStringLiteral("Venda Mínima"),
                 QStringLiteral("Re-Compra Máxima"),
                 QStringLiteral("Lucro"),
                 QStringLiteral("Lucro %"),
                 QStringLiteral("Stop"),
                 QStringLiteral("Estipulado"),
                 QStringLiteral("Emol."),
                 QStringLiteral("Corret."),
                 QStringLiteral("Custos"),
                 QStringLiteral("Desc. %"),
                 QStringLiteral("Cor Maior Cotação"),
                 QStringLiteral("Cor Difer."),
                 QStringLiteral("Cor Estipulado"),
                 QStringLiteral("Cor Lucro")});
    for (const LinhaAcao& l : carteira->linhas) {
      const OperacaoAcao& d = l.dados;
      const FigurasAcao& f = l.figuras;
      t.linha({d.codigo,
               nomeStatusAcao(d.status),
               d.acao,
               textoData(d.dataCompra),
               QString::number(d.qtdCompra),
               d.valorCompra.formata(2),
               f.totalCompra.formata(2),
               textoData(d.dataVenda),
               QString::number(d.qtdVenda),
               d.valorVenda.formata(2),
               f.totalVenda.formata(2),
               d.maiorCotacao.formata(2),
               f.textoDiferenca(),
               f.vendaMinima.formata(2),
               f.recompraMaxima.formata(2),
               f.lucro.formata(2),
               f.textoLucroPerc(),
               d.stop.formata(2),
               d.estipulado.formata(2),
               f.emolumentos.formata(2),
               f.corretagem.formata(2),
               f.custos.formata(2),
               d.descontoPerc.formata(2),
               nomeCorAcao(f.corMaiorCotacao),
               f.diferencaPerc ? nomeCorAcao(f.corDiferenca) : QString(),
               nomeCorAcao(f.corEstipulado),
               nomeCorAcao(f.corLucro)});
    }
    return 0;
  });
}

// Needs exactly five positionals: STATUS ACAO DATA QTD PRECO. --venda takes three values and
// --desconto takes one.
int acoesIncluir(const QStringList& args, ContextoCli& cli) {
  const auto o =
      leOpcoes(args, {{QStringLiteral("--venda"), 3}, {QStringLiteral("--desconto"), 1}});
  if (!o || o->posicionais.size() != 5) return usoErrado(cli);
  const QStringList& p = o->posicionais;
  // One moment from the clock is used as the base date of the new operation, the seed of its key
  // and the save date.
  const QDateTime agora = cli.relogio.agora();
  OperacaoAcao op = NovaOperacaoAcao(agora.date(), QString());
  Refugo r;
  const auto status = leInteiro(p.at(0));
  if (!status || *status < 1 || *status > 3)
    r.mensagem = QStringLiteral("Status inválido: ") + p.at(0) +
                 QStringLiteral(" (use 1 Análise, 2 Comprada ou 3 Liquidada).");
  op.status = status.value_or(0);
  op.acao = p.at(1).trimmed();
  // After trimming, the stock name must have 1 to 10 characters. The check runs only when the
  // status was valid.
  if (r.mensagem.isEmpty() && (op.acao.isEmpty() || op.acao.size() > 10))
    r.mensagem = QStringLiteral("Informe a ação com até 10 caracteres.");
  op.dataCompra = dataDe(p.at(2), r);
  op.qtdCompra = quantidadeDe(p.at(3), r);
  op.valorCompra = valorDe(p.at(4), r);
  // The sale date and quantity are reset unless --venda gives them.
  op.qtdVenda = 0;
  op.dataVenda = QDate();
  if (o->tem(QStringLiteral("--venda"))) {
    const QStringList v = o->valores.value(QStringLiteral("--venda"));
    op.dataVenda = dataDe(v.at(0), r);
    op.qtdVenda = quantidadeDe(v.at(1), r);
    op.valorVenda = valorDe(v.at(2), r);
  }
  if (o->tem(QStringLiteral("--desconto")))
    op.descontoPerc = valorDe(o->valor(QStringLiteral("--desconto")), r);
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    QString motivo;
    // The key is made inside the context. Its failure reason comes back through motivo.
    const auto chave = NovaChaveAcao(ctx, {}, agora, &motivo);
    if (!chave) return recusa(cli, motivo);
    op.codigo = *chave;
    // The operation is saved as a one-element list.
    const ResultadoInvestimento g = GravarAcoes(ctx, {op}, agora.date());
    if (!g.ok()) return recusa(cli, g.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Chave")});
    t.linha({*chave});
    return 0;
  });
}

int custosAcao(const QStringList& args, ContextoCli& cli) {
  const auto o = leOpcoes(args, {{QStringLiteral("--desconto"), 1}});
  // Needs two or three positionals. A missing sale total or discount stays as Moeda().
  if (!o || o->posicionais.size() < 2 || o->posicionais.size() > 3) return usoErrado(cli);
  const QStringList& p = o->posicionais;
  Refugo r;
  const QDate compra = dataDe(p.at(0), r);
  const Moeda totalCompra = valorDe(p.at(1), r);
  const Moeda totalVenda = p.size() > 2 ? valorDe(p.at(2), r) : Moeda();
  const Moeda desconto = o->tem(QStringLiteral("--desconto"))
                             ? valorDe(o->valor(QStringLiteral("--desconto")), r)
                             : Moeda();
  if (!r.mensagem.isEmpty()) return recusa(cli, r.mensagem);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // The custody tables are loaded from the context. The costs are then worked out from the
    // purchase date, both totals and the discount.
    const CustosAcao c =
        TabelasCustodia::carrega(ctx).custos(compra, totalCompra, totalVenda, desconto);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Tabela"), QStringLiteral("Emol. Compra"),
                 QStringLiteral("Corret. Compra"), QStringLiteral("Emol. Venda"),
                 QStringLiteral("Corret. Venda"), QStringLiteral("Custos s/ Desconto"),
                 QStringLiteral("Custos"), QStringLiteral("Exibido")});
    // Every figure prints with 4 decimals. The final costs are repeated with 2 decimals in
    // "Exibido".
    t.linha({textoDiaSerial(c.dataTabela), c.emolCompra.formata(4), c.corretCompra.formata(4),
             c.emolVenda.formata(4), c.corretVenda.formata(4), c.custosSemDesconto.formata(4),
             c.custos.formata(4), c.custos.formata(2)});
    return 0;
  });
}

}  // namespace

// Each entry holds the command name, its argument syntax, its help text and the function that runs
// it.
QList<DefinicaoComando> comandosInvestimentos() {
  return {
      {QStringLiteral("aplicacoes"), QStringLiteral("COD AAAAMM"),
       QStringLiteral("Lançamentos de uma aplicação no mês, do mais novo ao mais antigo, com a "
                      "taxa e os juros de cada um."),
       aplicacoes},
      {QStringLiteral("aplicacoes-12meses"), QStringLiteral("COD AAAAMM"),
       QStringLiteral("Os 12 meses de uma aplicação terminados no mês: saldo, aplicado, resgate, "
                      "juros e taxa."),
       aplicacoes12Meses},
      {QStringLiteral("aplicacoes-incluir"),
       QStringLiteral("COD AAAAMM DATA VALOR [APLICADO [RESGATADO]]"),
       QStringLiteral("Inclui um lançamento no mês da aplicação (uma data por mês) e mostra o "
                      "mês."),
       aplicacoesIncluir},
      {QStringLiteral("resumo-aplicacoes"), QStringLiteral("AAAAMM [--inativas]"),
       QStringLiteral("Resumo anual das aplicações: saldo, aplicado e resgate de cada uma nos 12 "
                      "meses terminados no mês."),
       resumoAplicacoes},
      {QStringLiteral("acoes"),
       QStringLiteral("[--de DATA] [--ate DATA] [--status 1,2,3] [--acao TEXTO] [--resumo]"),
       QStringLiteral("Carteira de ações como a janela mostra (padrão: últimos 3 meses, todos os "
                      "status); --resumo mostra os totais."),
       acoes},
      {QStringLiteral("acoes-incluir"),
       QStringLiteral("STATUS ACAO DATA QTD PRECO [--venda DATA QTD PRECO] [--desconto P]"),
       QStringLiteral("Inclui uma operação (status 1 Análise, 2 Comprada, 3 Liquidada; desconto "
                      "de 50% nos custos se omitido) e mostra a chave."),
       acoesIncluir},
      {QStringLiteral("custos-acao"),
       QStringLiteral("DATA TOTAL_COMPRA [TOTAL_VENDA] [--desconto P]"),
       QStringLiteral("Custos de uma operação pela tabela de custódia em vigor na data da "
                      "compra."),
       custosAcao},
  };
}

}  // namespace zuq::cli
