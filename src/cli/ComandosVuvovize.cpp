// zuq-cli commands around the month ledger: installments, recurring
// expenses, the annual summary and its chart, receipts and the month's XML
// backup, on the functions the windows use (the chart drawn by the window
// kit's own drawing, without a window).
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "expenses/AdicionaVuvovizeMensal.h"
#include "expenses/BackupMes.h"
#include "expenses/ChaveMes.h"
#include "expenses/ComprovanteDespesa.h"
#include "expenses/GeraMovDesp.h"
#include "expenses/GraficoResumoAnual.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ResumoAnual.h"
#include "kit/GraficoZuq.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSaveFile>

namespace zuq::cli {

namespace {

// Options: "--nome" takes `valores` values (0 for a switch), anywhere.
struct Opcoes {
  // Positional arguments are kept in the order they appear, with the options removed.
  QStringList posicionais;
  // Keyed by the full option text including "--". A switch maps to an empty string, so it must be
  // tested with tem, not by its valor.
  QHash<QString, QString> valores;
  bool tem(const QString& nome) const { return valores.contains(nome); }
  QString valor(const QString& nome) const { return valores.value(nome); }
};

// An unknown option, a repeated option or a missing value makes the whole parse fail. With "--obs"
// taking one value and "--gravar" none, ["X","--obs","t","--gravar"] gives positionals ["X"] and
// values {--obs:"t", --gravar:""}. The next argument is taken as the value even when it starts
// with "--".
std::optional<Opcoes> leOpcoes(const QStringList& args, const QHash<QString, int>& conhecidas) {
  Opcoes o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a.startsWith(QLatin1String("--"))) {
      if (!conhecidas.contains(a) || o.valores.contains(a)) return std::nullopt;
      const int n = conhecidas.value(a);
      // For an option as the last argument, i + 1 == size, so it is rejected. A switch (n = 0)
      // always passes this check.
      if (i + n >= args.size()) return std::nullopt;
      o.valores.insert(a, n ? args.at(i + 1) : QString());
      i += n;
    } else {
      o.posicionais << a;
    }
  }
  return o;
}

// Accepts 1 to 9 ASCII digits. Nine digits is at most 999999999, so the callers' toInt cannot
// exceed int.
bool soDigitos(const QString& t) {
  if (t.isEmpty() || t.size() > 9) return false;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// An item of a list named by its code, its list text or its description
// (case ignored, when only one item has it).
const ItemLista* itemDaLista(const QList<ItemLista>& lista, const QString& texto,
                             std::optional<int> (*codigoDoTexto)(const QString&),
                             QString (*descricao)(const QString&)) {
  const QString t = texto.trimmed();
  // An all-digits text is treated as a code and skips both text matches below.
  std::optional<int> cod = soDigitos(t) ? std::optional<int>(t.toInt()) : std::nullopt;
  if (!cod) {
    // An exact match of the list text comes first, ignoring case.
    for (const ItemLista& i : lista)
      if (i.texto.compare(t, Qt::CaseInsensitive) == 0) return &i;
    const ItemLista* achado = nullptr;
    for (const ItemLista& i : lista) {
      // A description must match exactly one item. A second match returns nullptr at once, without
      // trying codigoDoTexto.
      if (descricao(i.texto).compare(t, Qt::CaseInsensitive) != 0) continue;
      if (achado) return nullptr;
      achado = &i;
    }
    if (achado) return achado;
    // As the last resort, the caller's extractor reads a code out of the text, which is then
    // looked up like a typed code.
    cod = codigoDoTexto(t);
  }
  if (!cod) return nullptr;
  for (const ItemLista& i : lista)
    if (i.codigo == *cod) return &i;
  return nullptr;
}

// Keeps what precedes the last '-': "Luz - 7" gives "Luz". A text with no '-' is returned whole,
// trimmed.
QString descricaoDaDespesa(const QString& texto) {
  const int traco = texto.lastIndexOf(QLatin1Char('-'));
  return (traco < 0 ? texto : texto.left(traco)).trimmed();
}

// Keeps what follows the first '-': "3 - Cartao" gives "Cartao".
QString descricaoDoTipo(const QString& texto) {
  const int traco = texto.indexOf(QLatin1Char('-'));
  return (traco < 0 ? texto : texto.mid(traco + 1)).trimmed();
}

// --- parcelas ------------------------------------------------------------

int parcelas(const QStringList& args, ContextoCli& cli) {
  // Options may appear anywhere among the five positionals: expense, first due date, value,
  // quantity and first month.
  const auto o = leOpcoes(args, {{QStringLiteral("--tipo"), 1},
                                 {QStringLiteral("--obs"), 1},
                                 {QStringLiteral("--data-despesa"), 1},
                                 {QStringLiteral("--gravar"), 0}});
  if (!o || o->posicionais.size() != 5) return usoErrado(cli);
  const QStringList& p = o->posicionais;
  const auto primeira = leDataArgumento(p.at(1));
  if (!primeira)
    return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(p.at(1)));
  const auto valor = leMoedaArgumento(p.at(2));
  if (!valor) return recusa(cli, QStringLiteral("Valor inválido: %1").arg(p.at(2)));
  // The quantity must be digits and at least 1.
  if (!soDigitos(p.at(3).trimmed()) || p.at(3).toInt() < 1)
    return recusa(cli, QStringLiteral("Quantidade de parcelas inválida: %1").arg(p.at(3)));
  const auto anoMes = leAnoMesArgumento(p.at(4));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(p.at(4)));
  // The expense date defaults to today from the CLI clock. An invalid --data-despesa is refused,
  // not ignored.
  std::optional<QDate> dataDespesa = cli.relogio.hoje();
  if (o->tem(QStringLiteral("--data-despesa"))) {
    dataDespesa = leDataArgumento(o->valor(QStringLiteral("--data-despesa")));
    if (!dataDespesa)
      return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).")
                             .arg(o->valor(QStringLiteral("--data-despesa"))));
  }
  const bool gravar = o->tem(QStringLiteral("--gravar"));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto despesas = listaDespesasAtivas(ctx, false);
    const auto tipos = listaTiposPgtoAtivos(ctx, false);
    // Either list missing is refused with the data layer's last message.
    if (!despesas || !tipos) return recusa(cli, ctx.dados().ultimaMensagem());
    const ItemLista* despesa = itemDaLista(*despesas, p.at(0), codigoDaDespesa, descricaoDaDespesa);
    if (!despesa)
      return recusa(cli, QStringLiteral("Despesa inexistente ou inativa: %1").arg(p.at(0)));
    QString tipo;
    // Without --tipo the type stays an empty string when the installments are saved.
    if (o->tem(QStringLiteral("--tipo"))) {
      const ItemLista* t =
          itemDaLista(*tipos, o->valor(QStringLiteral("--tipo")), codigoDoTipo, descricaoDoTipo);
      if (!t)
        return recusa(cli, QStringLiteral("Tipo de pagamento inexistente ou inativo: %1")
                               .arg(o->valor(QStringLiteral("--tipo"))));
      tipo = t->texto;
    }
    PedidoParcelas pedido;
    pedido.despesa = despesa->texto;
    pedido.primeiraParcela = *primeira;
    // The value goes to the request as text with four decimals, and the quantity as the trimmed
    // text.
    pedido.valor = valor->formata(4);
    pedido.quantidade = p.at(3).trimmed();
    pedido.anoMes = *anoMes;
    pedido.observacao = o->valor(QStringLiteral("--obs"));
    // The preview uses the CLI clock's current time. A non-empty message means the request was
    // refused and nothing else is shown.
    const PreviaParcelas previa = MontarSpreadVuvovize(pedido, cli.relogio.agora());
    if (!previa.mensagem.isEmpty()) return recusa(cli, previa.mensagem);
    QList<ParcelaVuvovize> linhas = previa.parcelas;
    if (gravar) {
      // The rows are replaced by what GravaParcelas returns, so the Item column shows the items it
      // assigned. A validation message is shown as is, and any other failure gets the "Nada foi
      // gravado" prefix.
      const ResultadoParcelas r = GravaParcelas(ctx, linhas, *dataDespesa, tipo, false);
      if (!r.ok)
        return recusa(cli,
                      r.validacao ? r.mensagem : QStringLiteral("Nada foi gravado: ") + r.mensagem);
      linhas = r.parcelas;
    }
    SaidaTabela t(cli.saida);
    // The Item column is added only with --gravar, and installments are numbered from 1 by
    // position.
    QStringList cabecalho{"Parcela", "Despesa", "DiaVenc", "Valor", "Observacao", "AnoMes"};
    if (gravar) cabecalho << QStringLiteral("Item");
    t.cabecalho(cabecalho);
    for (int i = 0; i < linhas.size(); ++i) {
      const ParcelaVuvovize& l = linhas.at(i);
      QStringList c{QString::number(i + 1), l.despesa,    textoData(l.diaVenc),
                    textoMoeda(l.valor),    l.observacao, l.anoMes};
      if (gravar) c << QString::number(l.item);
      t.linha(c);
    }
    return 0;
  });
}

// --- recorrentes -----------------------------------------------------------

int recorrentes(const QStringList& args, ContextoCli& cli) {
  const auto o = leOpcoes(args, {{QStringLiteral("--gravar"), 0}});
  // Takes the month and an optional percentage. lePercentual receives an empty string when the
  // percentage is absent.
  if (!o || o->posicionais.isEmpty() || o->posicionais.size() > 2) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(o->posicionais.at(0));
  if (!anoMes)
    return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(o->posicionais.at(0)));
  const auto percentual = lePercentual(o->posicionais.value(1));
  if (!percentual)
    return recusa(cli, QStringLiteral("Percentual inválido: %1").arg(o->posicionais.at(1)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // Builds the candidate lines with today's date from the CLI clock.
    const auto linhas = PreencherCadVuvovize(ctx, *anoMes, *percentual, cli.relogio.hoje(), false);
    if (!linhas) return recusa(cli, ctx.dados().ultimaMensagem());
    int adicionadas = 0;
    if (o->tem(QStringLiteral("--gravar"))) {
      // With --gravar the month is loaded, the marked lines are appended to its expenses (the call
      // returns how many), and then the whole month is saved.
      auto mes = carregaMes(ctx, *anoMes, false);
      if (!mes) return recusa(cli, ctx.dados().ultimaMensagem());
      adicionadas = AdicionaVuvovizeMarcadas(mes->despesas, *linhas);
      const ResultadoGravacao r = gravaDespesasMes(ctx, *mes, false);
      if (!r.ok)
        return recusa(
            cli, r.validacao ? r.mensagem : QStringLiteral("O mês não foi gravado: ") + r.mensagem);
    }
    SaidaTabela t(cli.saida);
    t.cabecalho({"Secao", "Marcada", "Despesa", "DiaVenc", "Categoria", "Previsao"});
    for (const LinhaAddDesp& l : *linhas) {
      // Section header lines are skipped, and each remaining line carries its section name in the
      // first column.
      if (l.secao) continue;
      t.linha({l.nomeSecao, textoSimNao(l.marcada), l.despesa, textoDiaSerial(l.diaVenc),
               l.categoria, textoMoeda(l.previsao)});
    }
    if (o->tem(QStringLiteral("--gravar"))) {
      // A second header and row follow the main table to report the count added.
      t.cabecalho({"Adicionadas"});
      t.linha({QString::number(adicionadas)});
    }
    return 0;
  });
}

// --- resumo-anual ------------------------------------------------------------

int resumoAnual(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto resumo = PreencherResumoAnualDesp(ctx, *anoMes, false);
    if (!resumo) return recusa(cli, ctx.dados().ultimaMensagem());
    const QStringList titulos = TabelaResumoAnual::titulos();
    // The first three titles name the fixed columns, and title m + 3 names month m. Each month
    // gets "/year" from anoDoMes, because twelve months can span two years.
    QStringList cabecalho{titulos.at(0), titulos.at(1), titulos.at(2)};
    for (int m = 1; m <= 12; ++m)
      cabecalho << titulos.at(m + 3) + QLatin1Char('/') + QString::number(resumo->anoDoMes(m));
    SaidaTabela t(cli.saida);
    t.cabecalho(cabecalho);
    for (const LinhaResumoAnual& l : resumo->linhas) {
      QStringList c{l.despesa, textoMoeda(l.esteAno), textoMoeda(l.dozeMeses)};
      for (const Moeda& v : l.meses) c << textoMoeda(v);
      t.linha(c);
    }
    return 0;
  });
}

// --- grafico-despesas ----------------------------------------------------------

// The size of the picture: that of the chart exported from the window.
constexpr QSize TamanhoGrafico(1000, 600);

int graficoDespesas(const QStringList& args, ContextoCli& cli) {
  // Takes the month and the PNG path, plus an optional expense. The suffix check happens before
  // the context is opened.
  if (args.size() < 2 || args.size() > 3) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  const QString arquivo = args.at(1);
  if (!arquivo.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    return recusa(cli, QStringLiteral("O gráfico é gravado em PNG: %1").arg(arquivo));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto resumo = PreencherResumoAnualDesp(ctx, *anoMes, false);
    if (!resumo) return recusa(cli, ctx.dados().ultimaMensagem());
    // linhaDoResumo returns a negative value when the expense is not in the summary. The refusal
    // shows the month as MM/AAAA from anoMes.
    int linha = -1;  // the totals row
    if (args.size() == 3) {
      linha = linhaDoResumo(*resumo, args.at(2));
      if (linha < 0)
        return recusa(cli, QStringLiteral("Não há a despesa %1 no resumo dos doze meses até %2/%3.")
                               .arg(args.at(2).trimmed(), anoMes->right(2), anoMes->left(4)));
    }
    const DadosGrafico dados = graficoResumoAnual(*resumo, linha);
    // QSaveFile writes to a temporary file and replaces the target only on commit. If open,
    // drawing or saving fails, the evaluation stops at that point and any existing file is left as
    // it was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) ||
        !desenhaGrafico(dados, TamanhoGrafico).save(&saida, "PNG") || !saida.commit())
      return recusa(cli, QStringLiteral("Não foi possível gravar %1").arg(arquivo));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Grafico"), QStringLiteral("Arquivo")});
    // Shows the chart's title and the absolute path of the file written.
    t.linha({dados.titulo, QFileInfo(arquivo).absoluteFilePath()});
    return 0;
  });
}

// --- comprovantes --------------------------------------------------------------

// The line of a month named by its expense (code, text or description) and
// item; -1 with the reason when there is none.
int linhaDoMes(const MovimentoMes& mes, const QString& despesa, const QString& item,
               QString& erro) {
  // The month's own lines are searched first, then mes.listaDespesas. The item must be digits, and
  // only a line matching both the expense code and the item counts, with the first such index
  // returned.
  QList<ItemLista> presentes;
  for (const LinhaDespesa& l : mes.despesas) presentes.append({l.codDespesa, l.despesa});
  const ItemLista* d = itemDaLista(presentes, despesa, codigoDaDespesa, descricaoDaDespesa);
  if (!d) d = itemDaLista(mes.listaDespesas, despesa, codigoDaDespesa, descricaoDaDespesa);
  if (!soDigitos(item.trimmed())) {
    erro = QStringLiteral("Item inválido: %1").arg(item);
    return -1;
  }
  if (d) {
    for (int i = 0; i < mes.despesas.size(); ++i)
      if (mes.despesas.at(i).codDespesa == d->codigo && mes.despesas.at(i).item == item.toInt())
        return i;
  }
  erro = QStringLiteral("Não há a despesa %1 com o item %2 em %3.")
             .arg(despesa.trimmed(), item.trimmed(), mes.anoMes);
  return -1;
}

int comprovanteGravar(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 4) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  // Only a regular file is accepted, checked before the context is opened.
  if (!QFileInfo(args.at(3)).isFile()) return recusa(cli, QStringLiteral("Arquivo Inválido!"));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto mes = carregaMes(ctx, *anoMes, false);
    if (!mes) return recusa(cli, ctx.dados().ultimaMensagem());
    QString erro;
    const int i = linhaDoMes(*mes, args.at(1), args.at(2), erro);
    if (i < 0) return recusa(cli, erro);
    LinhaDespesa& l = mes->despesas[i];
    // The receipt name comes from the month, the expense code, the item and the current time.
    // After GravaArquivoComprovante stores it under sPathComprovantes, its nome and zip are put on
    // the line.
    const QString nome = NomeComprovante(*anoMes, l.codDespesa, l.item, cli.relogio.agora());
    const auto gravado = GravaArquivoComprovante(ctx.sPathComprovantes, nome, args.at(3), &erro);
    if (!gravado) return recusa(cli, erro);
    l.nomeComprovante = gravado->nome;
    l.comprovante = gravado->zip;
    // The whole month is saved again, so that the line keeps its receipt.
    const ResultadoGravacao r = gravaDespesasMes(ctx, *mes, false);
    if (!r.ok)
      return recusa(
          cli, r.validacao ? r.mensagem : QStringLiteral("O mês não foi gravado: ") + r.mensagem);
    SaidaTabela t(cli.saida);
    t.cabecalho({"Comprovante"});
    t.linha({gravado->nome});
    return 0;
  });
}

int comprovanteExtrair(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 4) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // Only anoMes is set before carregaDespesasMes fills the month's expenses.
    MovimentoMes mes;
    mes.anoMes = *anoMes;
    if (!carregaDespesasMes(ctx, mes, false)) return recusa(cli, ctx.dados().ultimaMensagem());
    QString erro;
    const int i = linhaDoMes(mes, args.at(1), args.at(2), erro);
    if (i < 0) return recusa(cli, erro);
    const LinhaDespesa& l = mes.despesas.at(i);
    // A receipt needs both a non-blank name and non-empty content. ExtraiComprovante returns an
    // empty path on failure and explains why in erro.
    if (l.nomeComprovante.trimmed().isEmpty() || l.comprovante.isEmpty())
      return recusa(cli, QStringLiteral("Não há comprovante"));
    const QString caminho = ExtraiComprovante(l.comprovante, l.nomeComprovante, args.at(3), &erro);
    if (caminho.isEmpty()) return recusa(cli, erro);
    SaidaTabela t(cli.saida);
    t.cabecalho({"Arquivo"});
    t.linha({caminho});
    return 0;
  });
}

// --- exportar-mes, importar-mes ----------------------------------------------

int exportarMes(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    QString gravado;
    int registros = 0;
    // A failed export returns status 1, and this code writes no refusal text for it.
    if (!exportaMesXml(ctx, *anoMes, args.at(1), &gravado, &registros)) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({"Registros", "Arquivo"});
    t.linha({QString::number(registros), gravado});
    return 0;
  });
}

int importarMes(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  const auto anoMes = leAnoMesArgumento(args.at(0));
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(args.at(0)));
  // The file is checked before the context is opened. The table shows the records inserted and the
  // backup path from importaMesXml.
  if (!QFileInfo(args.at(1)).isFile())
    return recusa(cli, QStringLiteral("Arquivo Inválido, não será importado!"));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    int inseridos = 0;
    QString backup;
    if (!importaMesXml(ctx, *anoMes, args.at(1), &inseridos, &backup)) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({"Registros", "Backup"});
    t.linha({QString::number(inseridos), backup});
    return 0;
  });
}

}  // namespace

// Registers the eight month-ledger commands, each with its usage text and help text.
QList<DefinicaoComando> comandosVuvovize() {
  return {
      {QStringLiteral("parcelas"),
       QStringLiteral("DESPESA DD/MM/AAAA VALOR QTD AAAAMM [--tipo TIPO] [--obs TEXTO] "
                      "[--data-despesa DD/MM/AAAA] [--gravar]"),
       QStringLiteral("Mostra as parcelas de uma despesa (vencimento da primeira, valor, "
                      "quantidade, mês da primeira); com --gravar (e --tipo) grava todas de uma "
                      "vez e mostra o item de cada uma."),
       parcelas},
      {QStringLiteral("recorrentes"), QStringLiteral("AAAAMM [PERCENTUAL] [--gravar]"),
       QStringLiteral("Mostra as despesas do mês anterior para adicionar ao mês, com a previsão "
                      "acrescida do percentual; com --gravar adiciona as marcadas como previsão e "
                      "grava o mês."),
       recorrentes},
      {QStringLiteral("resumo-anual"), QStringLiteral("AAAAMM"),
       QStringLiteral("Mostra o resumo anual das despesas gravadas nos doze meses até o mês: o "
                      "total, depois uma linha por descrição."),
       resumoAnual},
      {QStringLiteral("grafico-despesas"), QStringLiteral("AAAAMM ARQUIVO.png [DESPESA]"),
       QStringLiteral("Grava em PNG o gráfico de barras do resumo anual, como na janela: os doze "
                      "meses até o mês da linha Total ou da despesa (descrição) dada."),
       graficoDespesas},
      {QStringLiteral("comprovante-gravar"), QStringLiteral("AAAAMM DESPESA ITEM ARQUIVO"),
       QStringLiteral("Grava o arquivo (imagem ou não) como comprovante da linha e mostra o nome "
                      "do comprovante."),
       comprovanteGravar},
      {QStringLiteral("comprovante-extrair"), QStringLiteral("AAAAMM DESPESA ITEM PASTA"),
       QStringLiteral("Grava na pasta o comprovante da linha (a imagem em PNG, outro arquivo com "
                      "o seu nome) e mostra o caminho."),
       comprovanteExtrair},
      {QStringLiteral("exportar-mes"), QStringLiteral("AAAAMM ARQUIVO.xml"),
       QStringLiteral("Grava o backup XML do mês: despesas, receitas e os cadastros de tipos, "
                      "despesas e receitas."),
       exportarMes},
      {QStringLiteral("importar-mes"), QStringLiteral("AAAAMM ARQUIVO.xml"),
       QStringLiteral("Importa o backup XML do mesmo mês (despesas e receitas do mês trocadas, "
                      "cadastros trocados por código) e mostra o backup feito antes."),
       importarMes},
  };
}

}  // namespace zuq::cli
