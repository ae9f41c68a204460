// zuq-cli commands of shopping: the till's received-amount box, change and
// sale, and the supermarket price comparison.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "shopping/CotacaoMercadoBanco.h"
#include "shopping/TeclaRecebido.h"
#include "shopping/VendaCaixa.h"

#include <QRegularExpression>

namespace zuq::cli {

namespace {

// "COD=VALOR" arguments: (code, value text); nullopt for a malformed one.
std::optional<QList<QPair<int, QString>>> lePares(const QStringList& args) {
  // Compiled once. It allows spaces around the code and before "=", and keeps everything after "="
  // as the value. For example, " 12 = 3 " gives (12, "3"), and "5=" gives (5, "").
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s*=(.*)$"));
  QList<QPair<int, QString>> pares;
  for (const QString& a : args) {
    const auto m = re.match(a);
    bool ok = false;
    // With no match ok stays false. A code too large for int also fails toInt, so both cases make
    // the whole list nullopt.
    const int codigo = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
    if (!ok) return std::nullopt;
    pares.append({codigo, m.captured(2).trimmed()});
  }
  return pares;
}

// The till's lines with the quantities of the arguments; status 1 (message
// written) for an unknown product, a repeated one or a bad quantity.
std::optional<QList<LinhaCaixa>> linhasDaVenda(ContextoCli& cli, ContextoSistema& ctx,
                                               const QList<QPair<int, QString>>& pares) {
  // Starts from the full till sheet and sets only the listed products' quantities. Every other
  // line keeps what PreencherPlanilhaCaixa gave it.
  QList<LinhaCaixa> linhas = PreencherPlanilhaCaixa(ctx);
  QSet<int> vistos;
  for (const auto& [codigo, texto] : pares) {
    const auto q = quantidadeCaixa(texto);
    // The quantity is checked first. An empty value such as "5=" is refused even if
    // quantidadeCaixa would accept it.
    if (!q || texto.isEmpty()) {
      recusa(cli, QStringLiteral("Quantidade inválida para o produto %1: %2 (de 0 a 999).")
                      .arg(codigo)
                      .arg(texto));
      return std::nullopt;
    }
    // A code repeated in the arguments is refused before lookup, so one product cannot be set
    // twice.
    if (vistos.contains(codigo)) {
      recusa(cli, QStringLiteral("Produto repetido: %1").arg(codigo));
      return std::nullopt;
    }
    vistos.insert(codigo);
    // Finds the till line by product code; the first matching line is the one set.
    auto l = std::find_if(linhas.begin(), linhas.end(),
                          [&](const LinhaCaixa& x) { return x.codProd == codigo; });
    if (l == linhas.end()) {
      recusa(cli, QStringLiteral("Produto não encontrado: %1").arg(codigo));
      return std::nullopt;
    }
    l->quantidade = *q;
  }
  return linhas;
}

// Refuses text that is not money or that is below a default Moeda. Otherwise it returns the value
// formatted with two decimals, which is the form CalculaCaixa and GravarVenda receive.
std::optional<QString> leRecebido(ContextoCli& cli, const QString& texto) {
  const auto v = leMoedaArgumento(texto);
  if (!v || *v < Moeda()) {
    recusa(cli, QStringLiteral("Valor recebido inválido: %1").arg(texto));
    return std::nullopt;
  }
  return v->formata(2);
}

// Accepts either "--inicio TEXTO TECLAS" or a single TECLAS that does not start with "--". Without
// --inicio the box starts empty.
int caixaTeclas(const QStringList& args, ContextoCli& cli) {
  QString texto;
  QString teclas;
  if (args.size() == 3 && args.at(0) == QLatin1String("--inicio")) {
    texto = args.at(1);
    teclas = args.at(2);
  } else if (args.size() == 1 && !args.at(0).startsWith(QLatin1String("--"))) {
    teclas = args.at(0);
  } else {
    return usoErrado(cli);
  }
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Tecla"), QStringLiteral("Texto")});
  for (QChar c : teclas) {
    // "<" stands for backspace. Each key is applied to the text so far, and each row shows the key
    // as typed next to the resulting text.
    const QChar tecla = c == u'<' ? QChar(teclaBackspace) : c;
    texto = TeclaRecebido(texto, false, tecla).texto;
    t.linha({QString(c), texto});
  }
  return 0;
}

// The first argument is the amount received; the rest are COD=QTD pairs. Pairs are parsed before
// the amount, so a malformed pair is a usage error even when the amount is also bad. Nothing is
// saved.
int caixaTroco(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty()) return usoErrado(cli);
  const auto pares = lePares(args.mid(1));
  if (!pares) return usoErrado(cli);
  const auto recebido = leRecebido(cli, args.at(0));
  if (!recebido) return 1;
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto linhas = linhasDaVenda(cli, ctx, *pares);
    if (!linhas) return 1;
    const TotaisCaixa totais = CalculaCaixa(*linhas, *recebido);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Total"), QStringLiteral("Recebido"), QStringLiteral("Troco")});
    t.linha({totais.textoTotal, *recebido, totais.textoTroco});
    return 0;
  });
}

// Parses its arguments the same way as caixa-troco, then saves the sale and prints its receipt.
int caixaVenda(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty()) return usoErrado(cli);
  const auto pares = lePares(args.mid(1));
  if (!pares) return usoErrado(cli);
  const auto recebido = leRecebido(cli, args.at(0));
  if (!recebido) return 1;
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto linhas = linhasDaVenda(cli, ctx, *pares);
    if (!linhas) return 1;
    VendaGravada venda;
    QString mensagem;
    if (!GravarVenda(ctx, *linhas, *recebido, &venda, &mensagem))
      return mensagem.isEmpty() ? 1 : recusa(cli, mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Recibo")});
    // The receipt is split on CRLF, and the empty piece after a final CRLF is dropped. For
    // example, "A\r\nB\r\n" prints the rows A and B.
    QStringList linhasRecibo = venda.recibo.split(QStringLiteral("\r\n"));
    if (!linhasRecibo.isEmpty() && linhasRecibo.constLast().isEmpty()) linhasRecibo.removeLast();
    for (const QString& l : linhasRecibo) t.linha({l});
    return 0;
  });
}

// Takes no arguments and prints one row per event.
int cotacaoEventos(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Evento")});
    for (const QString& e : PreencheEventos(ctx)) t.linha({e});
    return 0;
  });
}

// Four fixed columns, then one per market titled by tituloMercado. A product missing a price at
// some market index gets a default Moeda in that column, via value(i).
void escreveCotacao(ContextoCli& cli, const CotacaoMercado& c) {
  SaidaTabela t(cli.saida);
  QStringList cab{QStringLiteral("CodProd"), QStringLiteral("Produto"),
                  QStringLiteral("Estabelecimento"), QStringLiteral("Valor")};
  for (int i = 0; i < c.mercados.size(); ++i) cab << c.tituloMercado(i);
  t.cabecalho(cab);
  for (const auto& p : c.produtos) {
    QStringList linha{QString::number(p.codProd), p.produto, p.estabelecimento, p.valor.formata(2)};
    for (int i = 0; i < c.mercados.size(); ++i) linha << p.precos.value(i).formata(2);
    t.linha(linha);
  }
}

// With no argument, the first event PreencheEventos lists is shown.
int cotacao(const QStringList& args, ContextoCli& cli) {
  if (args.size() > 1) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const QString evento = args.isEmpty() ? PreencheEventos(ctx).value(0) : args.at(0);
    escreveCotacao(cli, CarregaCotacao(ctx, evento));
    return 0;
  });
}

// Arguments are the event, the market, the date (DD/MM/AAAA), then COD=PRECO pairs. The pairs are
// parsed before the date.
int cotacaoPrecos(const QStringList& args, ContextoCli& cli) {
  if (args.size() < 3) return usoErrado(cli);
  const auto pares = lePares(args.mid(3));
  if (!pares) return usoErrado(cli);
  const auto data = leDataArgumento(args.at(2));
  if (!data)
    return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(args.at(2)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // Builds a fresh comparison for the event with every product and a single market, the one
    // given, whose only date is the date given.
    CotacaoMercado c;
    c.evento = args.at(0);
    c.produtos = CarregaProdutoCotacao(ctx);
    CotacaoMercado::Mercado m;
    m.nome = args.at(1);
    m.data = textoData(*data);
    m.datas = {m.data};
    adicionaMercado(c, m);
    QSet<int> vistos;
    for (const auto& [codigo, texto] : *pares) {
      const auto preco = leMoedaArgumento(texto);
      // A negative price is refused, but zero passes here. The help text says a zero price is not
      // stored.
      if (!preco || *preco < Moeda())
        return recusa(
            cli, QStringLiteral("Preço inválido para o produto %1: %2").arg(codigo).arg(texto));
      if (vistos.contains(codigo))
        return recusa(cli, QStringLiteral("Produto repetido: %1").arg(codigo));
      vistos.insert(codigo);
      const int i = c.indiceProduto(codigo);
      if (i < 0) return recusa(cli, QStringLiteral("Produto não encontrado: %1").arg(codigo));
      // Index 0 is used as the column of the one market added above.
      c.produtos[i].precos[0] = *preco;
    }
    QString mensagem;
    // After saving, the event is reloaded from the database, so the printed comparison includes
    // markets and prices saved earlier.
    if (!GravarCotacao(ctx, c, &mensagem)) return mensagem.isEmpty() ? 1 : recusa(cli, mensagem);
    escreveCotacao(cli, CarregaCotacao(ctx, c.evento));
    return 0;
  });
}

}  // namespace

// Command table for shopping: the till commands and the price comparison.
QList<DefinicaoComando> comandosCompras() {
  return {
      {QStringLiteral("caixa-teclas"), QStringLiteral("[--inicio TEXTO] TECLAS"),
       QStringLiteral("Digita as teclas na caixa do valor recebido (\"<\" apaga) e mostra o "
                      "texto depois de cada uma."),
       caixaTeclas},
      {QStringLiteral("caixa-troco"), QStringLiteral("RECEBIDO COD=QTD..."),
       QStringLiteral("Total, valor recebido e troco de uma venda do caixa, sem gravar."),
       caixaTroco},
      {QStringLiteral("caixa-venda"), QStringLiteral("RECEBIDO COD=QTD..."),
       QStringLiteral("Grava uma venda do caixa e mostra o recibo, linha a linha."), caixaVenda},
      {QStringLiteral("cotacao-eventos"), QString(),
       QStringLiteral("Eventos da comparação de preços de supermercado."), cotacaoEventos},
      {QStringLiteral("cotacao"), QStringLiteral("[EVENTO]"),
       QStringLiteral("Comparação de preços de um evento (o primeiro, sem EVENTO): o menor "
                      "preço de cada produto e uma coluna por supermercado."),
       cotacao},
      {QStringLiteral("cotacao-precos"), QStringLiteral("EVENTO MERCADO DATA COD=PRECO..."),
       QStringLiteral("Grava os preços de um supermercado numa data (preço 0 não é guardado) "
                      "e mostra a comparação do evento."),
       cotacaoPrecos},
  };
}

}  // namespace zuq::cli
