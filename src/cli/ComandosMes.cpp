// zuq-cli commands of the month ledger: the expense lines with their order
// and colours, the month figures, the breakdown strip, the income side and
// the payroll, and the saves of each side from a tab-separated file.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "expenses/CalculoMes.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/MovimentoMes.h"
#include "expenses/OrdemLinhas.h"
#include "util/DiaSerial.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace zuq::cli {

namespace {

// A block of a tab-separated file: its header and its rows.
struct Bloco {
  // Header cells as split from the block's first non-empty line; they are matched by coluna, so
  // their order in the file does not matter.
  QStringList cabecalho;
  QList<QStringList> linhas;
  // Finds a column by header name, ignoring case and surrounding spaces, so " valor " matches
  // "Valor"; the first match wins and -1 means absent.
  int coluna(const QString& nome) const {
    for (int i = 0; i < cabecalho.size(); ++i)
      if (cabecalho.at(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  // Returns empty text both for an absent column (-1) and for a row shorter than the header, so
  // optional columns simply read as blank; `linha` must be a valid row index.
  QString valor(int linha, int coluna) const {
    if (coluna < 0) return {};
    const QStringList& l = linhas.at(linha);
    return coluna < l.size() ? l.at(coluna) : QString();
  }
};

// The blocks of a file (separated by empty lines); with `soPrimeiro` reading
// stops at the first empty line.
std::optional<QList<Bloco>> leBlocos(const QString& caminho, bool soPrimeiro, QString& erro) {
  // Returns nullopt only when the file cannot be opened, with the message in `erro`; a readable
  // file with no non-empty lines yields an empty list, which callers refuse separately.
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho);
    return std::nullopt;
  }
  // The whole file is decoded as UTF-8, and a leading byte-order mark is dropped so the first
  // header cell still matches its column name.
  QString texto = QString::fromUtf8(f.readAll());
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  QList<Bloco> blocos;
  bool novo = true;
  // Splitting on '\n' and chopping a trailing '\r' accepts both LF and CRLF files.
  for (QString linha : texto.split(QLatin1Char('\n'))) {
    if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
    // A whitespace-only line closes the current block; blank lines before the first block are
    // skipped even with `soPrimeiro`, and several blank lines in a row count as one gap.
    if (linha.trimmed().isEmpty()) {
      if (!blocos.isEmpty() && soPrimeiro) break;
      novo = true;
      continue;
    }
    const QStringList celulas = linha.split(QLatin1Char('\t'));
    // The first line after a gap becomes the header of a new block, so a header with no rows after
    // it still makes a block with an empty row list.
    if (novo) {
      blocos.append({celulas, {}});
      novo = false;
    } else {
      blocos.last().linhas.append(celulas);
    }
  }
  return blocos;
}

// Accepts only ASCII digits: QChar::isDigit also accepts other scripts' digits, hence the extra
// code-point check; empty text and signs such as "-1" fail.
bool soDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  return true;
}

// Linear search returning the first entry with the code, as a pointer into `lista` that stays
// valid only while that list is not changed.
const ItemLista* procuraCodigo(const QList<ItemLista>& lista, int codigo) {
  for (const auto& i : lista)
    if (i.codigo == codigo) return &i;
  return nullptr;
}

// Parses a yes/no cell after trimming and lowercasing; blank gives the caller's default `vazio`,
// and unknown text gives nullopt so the caller can report it. Example: " SIM " gives true, "-1"
// gives true, "talvez" gives nullopt.
std::optional<bool> leSimNao(const QString& texto, bool vazio) {
  const QString t = texto.trimmed().toLower();
  if (t.isEmpty()) return vazio;
  if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("sim") ||
      t == QLatin1String("s"))
    return true;
  if (t == QLatin1String("0") || t == QStringLiteral("não") || t == QLatin1String("nao") ||
      t == QLatin1String("n"))
    return false;
  return std::nullopt;
}

// A date cell: empty is no date; otherwise DD/MM/AAAA from 01/01/1990 to
// 31/12/2100 (the range of the grid's date cells).
bool leDataCelula(const QString& texto, int& dia) {
  const QString t = texto.trimmed();
  // A blank cell is valid and stores serial day 0 as "no date".
  if (t.isEmpty()) {
    dia = 0;
    return true;
  }
  const auto d = leDataArgumento(t);
  // Dates that parse but fall outside the range are rejected like unparsable text.
  if (!d || *d < QDate(1990, 1, 1) || *d > QDate(2100, 12, 31)) return false;
  dia = DiaSerial::deData(*d);
  return true;
}

// Builds the shared date error, with `linha` the 1-based data row and the offending text trimmed.
QString erroData(int linha, const QString& coluna, const QString& texto) {
  return QStringLiteral(
             "Data inválida na linha %1, coluna %2: %3 (use DD/MM/AAAA entre 01/01/1990 e "
             "31/12/2100).")
      .arg(linha)
      .arg(coluna, texto.trimmed());
}

// An amount cell: empty is 0; kept with the two places the grid shows.
bool leValorCelula(const QString& texto, Moeda& valor) {
  // Blank amounts are valid and become a default-constructed Moeda.
  if (texto.trimmed().isEmpty()) {
    valor = Moeda();
    return true;
  }
  const auto m = Moeda::deTexto(texto);
  if (!m) return false;
  // Rounding to two places keeps the stored amount at the precision the grid displays.
  valor = m->arredonda(2);
  return true;
}

QString erroValor(int linha, const QString& coluna, const QString& texto) {
  return QStringLiteral("Valor inválido na linha %1, coluna %2: %3")
      .arg(linha)
      .arg(coluna, texto.trimmed());
}

// Validates the AAAAMM argument before any context is opened, then loads that month inside
// comContexto; a failed load returns exit code 1, otherwise the callback's return value becomes
// the command's exit code.
int comMes(ContextoCli& cli, const QString& argumento,
           const std::function<int(ContextoSistema&, MovimentoMes&)>& f) {
  const auto anoMes = leAnoMesArgumento(argumento);
  if (!anoMes) return recusa(cli, QStringLiteral("Mês inválido: %1 (use AAAAMM).").arg(argumento));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto mes = carregaMes(ctx, *anoMes);
    if (!mes) return 1;
    return f(ctx, *mes);
  });
}

// --- mes ---------------------------------------------------------------

int mes(const QStringList& args, ContextoCli& cli) {
  // Exactly one argument, the month.
  if (args.size() != 1) return usoErrado(cli);
  return comMes(cli, args.first(), [&](ContextoSistema&, MovimentoMes& m) {
    // The colours and the month figures depend on the date from cli.relogio, which is why the
    // command's help says the --hoje date decides the due dates.
    const ValoresMes v = CalcularValoresMes(m, cli.relogio.hoje());
    SaidaTabela t(cli.saida);
    t.cabecalho({"Linha", "Despesa", "Item", "Previsao", "DataDesp", "DataVenc", "Valor",
                 "DataPgto", "Tipo", "Observacao", "Comprovante", "Estado", "Fundo", "Texto"});
    // v.cores is indexed in step with m.despesas, so each row's Fundo and Texto come from the
    // colour entry at the same position.
    for (int i = 0; i < m.despesas.size(); ++i) {
      const LinhaDespesa& l = m.despesas.at(i);
      // Previsao is written as 1/0 and dates and amounts in the same text forms that
      // despesasDoArquivo reads back; its Linha, Estado, Fundo and Texto columns are not read on
      // the way back.
      t.linha({QString::number(i + 1), l.despesa, QString::number(l.item),
               l.prevista ? QStringLiteral("1") : QStringLiteral("0"),
               textoDiaSerial(l.dataDespesa), textoDiaSerial(l.dataVenc), textoMoeda(l.valor),
               textoDiaSerial(l.dataPgto), l.tipo, l.observacao, l.nomeComprovante,
               l.paga() ? QStringLiteral("paga") : QStringLiteral("pendente"),
               nomeDoFundo(v.cores.at(i).fundo), nomeDoTexto(v.cores.at(i).cinza)});
    }
    // A second header starts a separate one-row table with the month figures computed above.
    t.cabecalho({"DespAPagar", "DespPaga", "DespTotalMes", "PrevistoInvest", "SaldoCC",
                 "SaldoMenosPend", "PgtoAtual", "Creditos", "Debitos", "SaldoMesAnterior",
                 "VuvovizeTodas", "ExtratoData", "ExtratoSaldo"});
    t.linha({textoMoeda(v.despAPagar), textoMoeda(v.despPaga), textoMoeda(v.despTotalMes),
             textoMoeda(v.previstoInvest), textoMoeda(v.saldoCC), textoMoeda(v.saldoMenosPend),
             textoMoeda(v.pgtoAtual), textoMoeda(v.creditos), textoMoeda(v.debitos),
             textoMoeda(v.saldoMesAnterior), textoMoeda(v.vuvovizeTodas),
             textoDiaSerial(v.extratoData), textoMoeda(v.extratoSaldo)});
    return 0;
  });
}

// Lists the summary rows already held in m.termos.resumo; nothing is recomputed here.
int mesResumo(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comMes(cli, args.first(), [&](ContextoSistema&, MovimentoMes& m) {
    SaidaTabela t(cli.saida);
    t.cabecalho({"Grupo", "Descricao", "Valor"});
    for (const auto& i : m.termos.resumo) t.linha({i.grupo, i.descricao, textoMoeda(i.valor)});
    return 0;
  });
}

// --- mes-gravar --------------------------------------------------------

// The expense lines of a file, read against the month as stored: codes must
// be in the month's lists, receipts are taken from the stored lines.
bool despesasDoArquivo(const Bloco& b, const MovimentoMes& m, QList<LinhaDespesa>& saida,
                       QString& erro) {
  // Only Despesa and Valor are required; every other column may be absent and then reads as blank
  // through Bloco::valor.
  const int cDesp = b.coluna(QStringLiteral("Despesa"));
  const int cValor = b.coluna(QStringLiteral("Valor"));
  if (cDesp < 0 || cValor < 0) {
    erro = QStringLiteral("O arquivo precisa das colunas Despesa e Valor.");
    return false;
  }
  const int cItem = b.coluna(QStringLiteral("Item"));
  const int cPrev = b.coluna(QStringLiteral("Previsao"));
  const int cDataDesp = b.coluna(QStringLiteral("DataDesp"));
  const int cVenc = b.coluna(QStringLiteral("DataVenc"));
  const int cPgto = b.coluna(QStringLiteral("DataPgto"));
  const int cTipo = b.coluna(QStringLiteral("Tipo"));
  const int cObs = b.coluna(QStringLiteral("Observacao"));
  const int cComp = b.coluna(QStringLiteral("Comprovante"));

  // Types: the active ones, and those the stored lines of the month use.
  QList<ItemLista> tipos = m.listaTipos;
  // A stored line's type is added only when it has a non-zero code that the active list lacks, so
  // saving the month back does not reject types that are no longer listed.
  for (const auto& l : m.despesas)
    if (l.codTipo != 0 && !procuraCodigo(tipos, l.codTipo)) tipos.append({l.codTipo, l.tipo});
  // Maps receipt names to the stored lines; with duplicate names the later stored line wins. The
  // pointers stay valid because `m` is not changed until this function has returned.
  QHash<QString, const LinhaDespesa*> comprovantes;
  for (const auto& l : m.despesas)
    if (!l.nomeComprovante.isEmpty()) comprovantes.insert(l.nomeComprovante, &l);

  QList<LinhaDespesa> linhas;
  // One flag per parsed line, true when the file left Item blank, used after the loop to number
  // those lines.
  QList<bool> semItem;
  for (int i = 0; i < b.linhas.size(); ++i) {
    // Row numbers in the error messages count data rows from 1, not counting the header.
    const int n = i + 1;
    LinhaDespesa l;
    const QString desp = b.valor(i, cDesp).trimmed();
    // A blank Despesa is accepted and leaves the line's expense name and code at their defaults.
    if (!desp.isEmpty()) {
      // All-digit text is taken as a code; any other text goes through codigoDaDespesa. In both
      // cases the code must exist in the month's expense list.
      const auto cod = soDigitos(desp) ? std::optional<int>(desp.toInt()) : codigoDaDespesa(desp);
      const ItemLista* item = cod ? procuraCodigo(m.listaDespesas, *cod) : nullptr;
      if (!item) {
        erro = QStringLiteral("Despesa inexistente na linha %1: %2").arg(n).arg(desp);
        return false;
      }
      // The name is copied from the list, not from the file, so the stored text always matches the
      // code.
      l.despesa = item->texto;
      l.codDespesa = item->codigo;
    }
    const QString item = b.valor(i, cItem).trimmed();
    semItem.append(item.isEmpty());
    if (!item.isEmpty()) {
      // An explicit item must be a positive whole number; zero or a sign is refused.
      if (!soDigitos(item) || item.toInt() <= 0) {
        erro = QStringLiteral("Item inválido na linha %1: %2").arg(n).arg(item);
        return false;
      }
      l.item = item.toInt();
    }
    // A blank Previsao means not forecast.
    const auto prevista = leSimNao(b.valor(i, cPrev), false);
    if (!prevista) {
      erro = QStringLiteral("Previsão inválida na linha %1: %2 (use 0 ou 1)")
                 .arg(n)
                 .arg(b.valor(i, cPrev).trimmed());
      return false;
    }
    l.prevista = *prevista;
    // The three date columns share one parse loop through this table; each entry writes into its
    // own field of `l`.
    const struct {
      int coluna;
      const char* nome;
      int* dia;
    } datas[] = {{cDataDesp, "DataDesp", &l.dataDespesa},
                 {cVenc, "DataVenc", &l.dataVenc},
                 {cPgto, "DataPgto", &l.dataPgto}};
    for (const auto& d : datas) {
      if (!leDataCelula(b.valor(i, d.coluna), *d.dia)) {
        erro = erroData(n, QString::fromLatin1(d.nome), b.valor(i, d.coluna));
        return false;
      }
    }
    if (!leValorCelula(b.valor(i, cValor), l.valor)) {
      erro = erroValor(n, QStringLiteral("Valor"), b.valor(i, cValor));
      return false;
    }
    // Types follow the same rule as expenses (code or text), but they are looked up in the
    // extended `tipos` list.
    const QString tipo = b.valor(i, cTipo).trimmed();
    if (!tipo.isEmpty()) {
      const auto cod = soDigitos(tipo) ? std::optional<int>(tipo.toInt()) : codigoDoTipo(tipo);
      const ItemLista* it = cod ? procuraCodigo(tipos, *cod) : nullptr;
      if (!it) {
        erro = QStringLiteral("Tipo de pagamento inexistente na linha %1: %2").arg(n).arg(tipo);
        return false;
      }
      l.tipo = it->texto;
      l.codTipo = it->codigo;
    }
    // The observation is kept exactly as written, without trimming.
    l.observacao = b.valor(i, cObs);
    const QString comp = b.valor(i, cComp).trimmed();
    if (!comp.isEmpty()) {
      // A receipt cannot be created from the file: the name must belong to a stored line, and that
      // line's receipt data is copied, so receipts can only be kept, moved to another row or
      // dropped by leaving the cell blank.
      const LinhaDespesa* guardada = comprovantes.value(comp);
      if (!guardada) {
        erro = QStringLiteral("Comprovante inexistente na linha %1: %2").arg(n).arg(comp);
        return false;
      }
      l.nomeComprovante = comp;
      l.comprovante = guardada->comprovante;
    }
    // Any error above returns before `saida` is assigned, so the caller's list is untouched when
    // the file is refused.
    linhas.append(l);
  }
  // A blank item follows the largest item of that expense in the file.
  for (int i = 0; i < linhas.size(); ++i) {
    if (!semItem.at(i)) continue;
    int maior = 0;
    for (int j = 0; j < linhas.size(); ++j)
      if (j != i && linhas.at(j).codDespesa == linhas.at(i).codDespesa &&
          linhas.at(j).despesa == linhas.at(i).despesa)
        maior = std::max(maior, linhas.at(j).item);
    linhas[i].item = maior + 1;
  }
  saida = linhas;
  return true;
}

int mesGravar(const QStringList& args, ContextoCli& cli) {
  // Arguments are the month and the file path; the file is read before the month is loaded.
  if (args.size() != 2) return usoErrado(cli);
  QString erro;
  // Only the first block is read, so anything after the first blank line, such as the figures
  // table that "mes" prints, is ignored.
  const auto blocos = leBlocos(args.at(1), true, erro);
  if (!blocos) return recusa(cli, erro);
  if (blocos->isEmpty()) return recusa(cli, QStringLiteral("O arquivo não tem cabeçalho."));
  return comMes(cli, args.at(0), [&](ContextoSistema& ctx, MovimentoMes& m) {
    QList<LinhaDespesa> linhas;
    if (!despesasDoArquivo(blocos->first(), m, linhas, erro)) return recusa(cli, erro);
    // The file replaces the whole expense list, so any stored line left out of the file is removed
    // when the month is saved.
    m.despesas = linhas;
    const ResultadoGravacao r = gravaDespesasMes(ctx, m, false);
    // Validation messages are shown unchanged; other failures get a prefix saying the month was
    // not saved.
    if (!r.ok)
      return recusa(
          cli, r.validacao ? r.mensagem : QStringLiteral("O mês não foi gravado: ") + r.mensagem);
    cli.saida << r.linhas << " linha(s) gravada(s)\n";
    return 0;
  });
}

// --- receitas, folha ---------------------------------------------------

// "Créditos" from "[C]   Créditos - 002".
QString descricaoDoTipoReceita(const QString& texto) {
  // Strips a leading bracketed tag and then a trailing "-digits" code. Trace: "[C]   Créditos -
  // 002" becomes "   Créditos - 002", then the text after the last '-' trims to "002", which is
  // all digits, so the result is "Créditos". A hyphen followed by non-digits, or a '[' with no
  // ']', is left as it is.
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1Char('['))) {
    const int fim = t.indexOf(QLatin1Char(']'));
    if (fim >= 0) t = t.mid(fim + 1);
  }
  const int traco = t.lastIndexOf(QLatin1Char('-'));
  if (traco >= 0 && soDigitos(t.mid(traco + 1).trimmed())) t = t.left(traco);
  return t.trimmed();
}

// Writes two tables: the income lines, then one row with the balance and the payroll total. Their
// header names are the ones receitasGravar uses to route each block, and the shortened
// descriptions are accepted back by tipoReceitaDoTexto.
void escreveReceitas(SaidaTabela& t, const MovimentoMes& m) {
  t.cabecalho({"Item", "Tipo", "Descricao", "DataPgto", "Valor", "Observacao"});
  for (const auto& r : m.receitas)
    t.linha({QString::number(r.item), r.tipoRec, descricaoDoTipoReceita(r.descricao),
             textoDiaSerial(r.dataPgto), textoMoeda(r.valor), r.observacao});
  t.cabecalho({"DataSaldo", "SaldoCC", "TotalFolha"});
  t.linha({textoDiaSerial(m.saldo.data), textoMoeda(m.saldo.valor), textoMoeda(totalFolha(m))});
}

int receitas(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comMes(cli, args.first(), [&](ContextoSistema&, MovimentoMes& m) {
    SaidaTabela t(cli.saida);
    escreveReceitas(t, m);
    return 0;
  });
}

// Values must stay in the same order as cabecalhoCalculado, because the two lists are appended
// side by side in the headers and rows.
QStringList colunasCalculadas(const LinhaFolha& f) {
  return {textoMoeda(f.liquido),    textoMoeda(f.irf),       textoMoeda(f.inss),
          textoMoeda(f.pgbl),       textoMoeda(f.fgts),      textoMoeda(f.limiteInss),
          textoMoeda(f.aliquotaIr), textoMoeda(f.deducaoIr), textoMoeda(f.pgblPercentual)};
}

const QStringList cabecalhoCalculado{"Liquido",    "IRF",    "INSS",      "PGBL",    "FGTS",
                                     "LimiteINSS", "AliqIR", "DeducaoIR", "PGBLPerc"};

// Item is the slot's 1-based position in m.folha, and folhaDoBloco uses it to put each row back in
// the same slot.
int folha(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comMes(cli, args.first(), [&](ContextoSistema&, MovimentoMes& m) {
    SaidaTabela t(cli.saida);
    t.cabecalho(QStringList{"Item", "Descricao", "Data", "Bruto", "HExtra", "CalculaINSSPGBL"} +
                cabecalhoCalculado);
    for (int i = 0; i < m.folha.size(); ++i) {
      const LinhaFolha& f = m.folha.at(i);
      t.linha(QStringList{QString::number(i + 1), f.descricao.trimmed(), textoDiaSerial(f.data),
                          textoMoeda(f.bruto), textoMoeda(f.horaExtra),
                          textoSimNao(f.calculaInssPgbl)} +
              colunasCalculadas(f));
    }
    return 0;
  });
}

int folhaCalcular(const QStringList& argumentos, ContextoCli& cli) {
  // Every "--sem-inss" is removed, wherever it appears; the rest must be the date, the gross
  // amount and an optional overtime amount.
  QStringList args = argumentos;
  const bool semInss = args.removeAll(QStringLiteral("--sem-inss")) > 0;
  if (args.size() < 2 || args.size() > 3) return usoErrado(cli);
  // Unlike the file cells, this date is not limited to the 1990 to 2100 range.
  const auto dia = leDataArgumento(args.at(0));
  if (!dia)
    return recusa(cli, QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(args.at(0)));
  LinhaFolha f;
  f.data = DiaSerial::deData(*dia);
  f.calculaInssPgbl = !semInss;
  if (!leValorCelula(args.at(1), f.bruto))
    return recusa(cli, QStringLiteral("Valor inválido: %1").arg(args.at(1)));
  if (args.size() == 3 && !leValorCelula(args.at(2), f.horaExtra))
    return recusa(cli, QStringLiteral("Valor inválido: %1").arg(args.at(2)));
  // Only the payroll tables are loaded; no month is read or saved. If the tables cannot be loaded,
  // the exit code is 1.
  return comContexto(cli, [&](ContextoSistema& ctx) {
    TabelasFolha tabelas;
    if (!tabelas.carrega(ctx)) return 1;
    // A false result from the calculation is reported as gross plus overtime being zero.
    if (!CalculaFolhaPagto(f, tabelas, true))
      return recusa(cli, QStringLiteral("Nada a calcular: o bruto mais a hora extra é 0."));
    SaidaTabela t(cli.saida);
    t.cabecalho(QStringList{"Data", "Bruto", "HExtra", "CalculaINSSPGBL"} + cabecalhoCalculado +
                QStringList{"Regra"});
    t.linha(QStringList{textoDiaSerial(f.data), textoMoeda(f.bruto), textoMoeda(f.horaExtra),
                        textoSimNao(f.calculaInssPgbl)} +
            colunasCalculadas(f) +
            QStringList{f.regraAtual ? QStringLiteral("progressiva")
                                     : QStringLiteral("anterior-2020")});
    return 0;
  });
}

// --- receitas-gravar ---------------------------------------------------

// The kind of an income line: a code, the grid text or a description.
const ItemLista* tipoReceitaDoTexto(const QList<ItemLista>& lista, const QString& texto,
                                    bool& ambiguo) {
  // All-digit text is looked up only as a code. Other text is first compared, ignoring case, with
  // each entry's shortened description; a second match makes the result ambiguous and null. With
  // no match, codigoDoTipoReceita is tried, so the full grid text with its code suffix also works.
  ambiguo = false;
  if (soDigitos(texto)) return procuraCodigo(lista, texto.toInt());
  const ItemLista* achado = nullptr;
  for (const auto& i : lista) {
    if (descricaoDoTipoReceita(i.texto).compare(texto, Qt::CaseInsensitive) != 0) continue;
    if (achado) {
      ambiguo = true;
      return nullptr;
    }
    achado = &i;
  }
  if (achado) return achado;
  if (const auto cod = codigoDoTipoReceita(texto)) return procuraCodigo(lista, *cod);
  return nullptr;
}

// No column is required here: receitasGravar sends a block here only when it has a Valor column,
// and any absent column reads as blank.
bool receitasDoBloco(const Bloco& b, const MovimentoMes& m, QList<LinhaReceita>& saida,
                     QString& erro) {
  const int cItem = b.coluna(QStringLiteral("Item"));
  const int cDesc = b.coluna(QStringLiteral("Descricao"));
  const int cData = b.coluna(QStringLiteral("DataPgto"));
  const int cValor = b.coluna(QStringLiteral("Valor"));
  const int cObs = b.coluna(QStringLiteral("Observacao"));
  QList<LinhaReceita> linhas;
  QList<int> semItem;
  for (int i = 0; i < b.linhas.size(); ++i) {
    const int n = i + 1;
    LinhaReceita r;
    const QString item = b.valor(i, cItem).trimmed();
    if (item.isEmpty())
      semItem.append(i);
    else if (!soDigitos(item) || item.toInt() < 2) {
      erro = QStringLiteral("Item inválido na linha %1: %2 (de 2 em diante)").arg(n).arg(item);
      return false;
    } else {
      r.item = item.toInt();
    }
    const QString desc = b.valor(i, cDesc).trimmed();
    if (!desc.isEmpty()) {
      bool ambiguo = false;
      const ItemLista* tipo = tipoReceitaDoTexto(m.listaTiposReceita, desc, ambiguo);
      if (!tipo) {
        erro = ambiguo
                   ? QStringLiteral("Descrição ambígua na linha %1: %2 (use o código)")
                         .arg(n)
                         .arg(desc)
                   : QStringLiteral("Tipo de receita inexistente na linha %1: %2").arg(n).arg(desc);
        return false;
      }
      // A blank Descricao leaves the line's description at its default.
      r.defineDescricao(tipo->texto);
    }
    if (!leDataCelula(b.valor(i, cData), r.dataPgto)) {
      erro = erroData(n, QStringLiteral("DataPgto"), b.valor(i, cData));
      return false;
    }
    if (!leValorCelula(b.valor(i, cValor), r.valor)) {
      erro = erroValor(n, QStringLiteral("Valor"), b.valor(i, cValor));
      return false;
    }
    r.observacao = b.valor(i, cObs);
    linhas.append(r);
  }
  // Blank items are filled in only after every row has parsed. proximoItemReceita is called again
  // for each blank line, on the list that already holds the numbers given to earlier blank lines.
  for (int i : semItem) linhas[i].item = proximoItemReceita(linhas);
  saida = linhas;
  return true;
}

bool saldoDoBloco(const Bloco& b, SaldoMes& saldo, QString& erro) {
  // A balance block may have at most one data row.
  if (b.linhas.size() > 1) {
    erro = QStringLiteral("O bloco do saldo tem uma só linha.");
    return false;
  }
  // A header-only block saves a default-constructed balance, which clears the stored one; blank
  // cells give day 0 and a zero amount.
  SaldoMes s;
  if (!b.linhas.isEmpty()) {
    const int cData = b.coluna(QStringLiteral("DataSaldo"));
    const int cValor = b.coluna(QStringLiteral("SaldoCC"));
    if (!leDataCelula(b.valor(0, cData), s.data)) {
      erro = erroData(1, QStringLiteral("DataSaldo"), b.valor(0, cData));
      return false;
    }
    if (!leValorCelula(b.valor(0, cValor), s.valor)) {
      erro = erroValor(1, QStringLiteral("SaldoCC"), b.valor(0, cValor));
      return false;
    }
  }
  saldo = s;
  return true;
}

bool folhaDoBloco(const Bloco& b, const TabelasFolha& tabelas, QList<LinhaFolha>& saida,
                  QString& erro) {
  const int cItem = b.coluna(QStringLiteral("Item"));
  const int cDesc = b.coluna(QStringLiteral("Descricao"));
  const int cData = b.coluna(QStringLiteral("Data"));
  const int cBruto = b.coluna(QStringLiteral("Bruto"));
  const int cExtra = b.coluna(QStringLiteral("HExtra"));
  const int cCalc = b.coluna(QStringLiteral("CalculaINSSPGBL"));
  const int cLiq = b.coluna(QStringLiteral("Liquido"));
  // Starts from LinhasFolha default rows rather than the stored ones, so any slot the block does
  // not name is saved in its default state.
  QList<LinhaFolha> folha(LinhasFolha);
  QSet<int> vistos;
  for (int i = 0; i < b.linhas.size(); ++i) {
    const int n = i + 1;
    const QString item = b.valor(i, cItem).trimmed();
    // Item is required, must be in 1..LinhasFolha and may not repeat; this set catches the
    // repeats.
    if (!soDigitos(item) || item.toInt() < 1 || item.toInt() > LinhasFolha ||
        vistos.contains(item.toInt())) {
      erro = QStringLiteral("Item de folha inválido ou repetido na linha %1: %2 (de 1 a %3)")
                 .arg(n)
                 .arg(item)
                 .arg(LinhasFolha);
      return false;
    }
    vistos.insert(item.toInt());
    // The item chooses the slot, so the order of rows in the file does not matter.
    LinhaFolha& f = folha[item.toInt() - 1];
    f.descricao = b.valor(i, cDesc).trimmed();
    if (!leDataCelula(b.valor(i, cData), f.data)) {
      erro = erroData(n, QStringLiteral("Data"), b.valor(i, cData));
      return false;
    }
    if (!leValorCelula(b.valor(i, cBruto), f.bruto)) {
      erro = erroValor(n, QStringLiteral("Bruto"), b.valor(i, cBruto));
      return false;
    }
    if (!leValorCelula(b.valor(i, cExtra), f.horaExtra)) {
      erro = erroValor(n, QStringLiteral("HExtra"), b.valor(i, cExtra));
      return false;
    }
    // A blank CalculaINSSPGBL defaults to yes, unlike Previsao, which defaults to no.
    const auto calc = leSimNao(b.valor(i, cCalc), true);
    if (!calc) {
      erro = QStringLiteral("CalculaINSSPGBL inválido na linha %1: %2 (use Sim ou Não)")
                 .arg(n)
                 .arg(b.valor(i, cCalc).trimmed());
      return false;
    }
    f.calculaInssPgbl = *calc;
    // A net pay left blank is computed, as the grid does when a row changes.
    const QString liquido = b.valor(i, cLiq);
    if (liquido.trimmed().isEmpty()) {
      // Only this path calls the calculation with `true`; a Liquido given in the file is stored as
      // written instead.
      CalculaFolhaPagto(f, tabelas, true);
    } else if (!leValorCelula(liquido, f.liquido)) {
      erro = erroValor(n, QStringLiteral("Liquido"), liquido);
      return false;
    }
  }
  // The second pass runs over every slot, including the default ones, so their calculated columns
  // are refreshed before the rows are stored.
  for (auto& f : folha) CalculaFolhaPagto(f, tabelas, false);
  saida = folha;
  return true;
}

int receitasGravar(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  QString erro;
  // Every block is read here, because each block can replace a different part of the month.
  const auto blocos = leBlocos(args.at(1), false, erro);
  if (!blocos) return recusa(cli, erro);
  if (blocos->isEmpty()) return recusa(cli, QStringLiteral("O arquivo não tem cabeçalho."));
  return comMes(cli, args.at(0), [&](ContextoSistema& ctx, MovimentoMes& m) {
    // Each block replaces its part; a part without a block stays as stored.
    for (const Bloco& b : *blocos) {
      bool ok = true;
      // Routing checks Bruto first, then the balance columns, then Valor, so a header with both
      // Bruto and Valor is read as payroll. A later block of the same kind replaces what an
      // earlier one set.
      if (b.coluna(QStringLiteral("Bruto")) >= 0)
        ok = folhaDoBloco(b, m.tabelas, m.folha, erro);
      else if (b.coluna(QStringLiteral("SaldoCC")) >= 0 ||
               b.coluna(QStringLiteral("DataSaldo")) >= 0)
        ok = saldoDoBloco(b, m.saldo, erro);
      else if (b.coluna(QStringLiteral("Valor")) >= 0)
        ok = receitasDoBloco(b, m, m.receitas, erro);
      else {
        erro = QStringLiteral("Bloco não reconhecido: %1").arg(b.cabecalho.join(QLatin1Char(' ')));
        ok = false;
      }
      // The parsers write straight into `m`, but any refusal returns before gravaReceitasMes, so a
      // partly read file is never saved.
      if (!ok) return recusa(cli, erro);
    }
    const ResultadoGravacao r = gravaReceitasMes(ctx, m, false);
    if (!r.ok)
      return recusa(
          cli, r.validacao ? r.mensagem : QStringLiteral("O mês não foi gravado: ") + r.mensagem);
    // Prints the number of saved lines as a one-column table.
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Linhas")});
    t.linha({QString::number(r.linhas)});
    return 0;
  });
}

}  // namespace

// Each entry gives the command name, its argument syntax, its help text and the handler that runs
// it.
QList<DefinicaoComando> comandosMes() {
  return {
      {QStringLiteral("mes"), QStringLiteral("AAAAMM"),
       QStringLiteral("Mostra as despesas do mês na ordem da planilha, com as cores (o dia de "
                      "--hoje decide os vencimentos), e os valores do mês."),
       mes},
      {QStringLiteral("mes-resumo"), QStringLiteral("AAAAMM"),
       QStringLiteral("Mostra o resumo do mês gravado: total por tipo de pagamento e por "
                      "despesa."),
       mesResumo},
      {QStringLiteral("mes-gravar"), QStringLiteral("AAAAMM ARQUIVO"),
       QStringLiteral("Grava as despesas do mês inteiro a partir de um arquivo separado por "
                      "tabulação com cabeçalho (Despesa e Valor obrigatórias; a saída de \"mes\" "
                      "serve)."),
       mesGravar},
      {QStringLiteral("receitas"), QStringLiteral("AAAAMM"),
       QStringLiteral("Mostra as receitas do mês, o saldo da conta e o total da folha."), receitas},
      {QStringLiteral("receitas-gravar"), QStringLiteral("AAAAMM ARQUIVO"),
       QStringLiteral("Grava as receitas do mês (receitas, saldo e folha) a partir dos blocos "
                      "que \"receitas\" e \"folha\" mostram; a parte sem bloco fica como está; "
                      "mostra quantas receitas foram gravadas."),
       receitasGravar},
      {QStringLiteral("folha"), QStringLiteral("AAAAMM"),
       QStringLiteral("Mostra as quatro linhas da folha de pagamento do mês, com o líquido "
                      "gravado e os demais valores calculados."),
       folha},
      {QStringLiteral("folha-calcular"), QStringLiteral("DD/MM/AAAA BRUTO [HEXTRA] [--sem-inss]"),
       QStringLiteral("Calcula uma linha da folha de pagamento com as tabelas em vigor na data."),
       folhaCalcular},
  };
}

}  // namespace zuq::cli
