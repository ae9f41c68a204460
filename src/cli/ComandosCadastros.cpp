// zuq-cli commands of the expense catalogues: the rows of a catalogue in its
// registry's order, the code a new record gets (users too), and the
// registry's save.
#include "access/CadastroUsuario.h"
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "expenses/CadCategoria.h"
#include "expenses/CadReceitas.h"
#include "expenses/CadTipoVuvovize.h"
#include "expenses/CadVuvovize.h"

namespace zuq::cli {

namespace {

// Selects which of the four catalogues a command acts on, and so which listing and save branch
// runs.
enum class Catalogo { Categorias, Despesas, TiposPagamento, Receitas };

// One row of the catalogue table: the name typed on the command line, its kind, and the function
// giving its next code.
struct DefinicaoCatalogo {
  QString nome;
  Catalogo catalogo;
  // The code "novo" gives, as the registry's Novo gives it.
  qint64 (*proximo)(BancoDados&);
};

// Built once, on first call, as a function-local static. The pointers leCatalogo returns therefore
// stay valid for the rest of the run. The receitas entry uses a captureless lambda, which converts
// to the same function-pointer type.
const QList<DefinicaoCatalogo>& catalogos() {
  static const QList<DefinicaoCatalogo> c = {
      {QStringLiteral("categorias"), Catalogo::Categorias, RetornaProxCodCategoria},
      {QStringLiteral("despesas"), Catalogo::Despesas, RetornaProxCodVuvovize},
      {QStringLiteral("tipos-pagamento"), Catalogo::TiposPagamento, proximoCodigoTipoPagamento},
      {QStringLiteral("receitas"), Catalogo::Receitas,
       [](BancoDados& b) { return proximoCodigoReceita(b); }},
  };
  return c;
}

// Matching trims and lowercases the text, so " Despesas " finds "despesas". It returns null when
// no name matches.
const DefinicaoCatalogo* leCatalogo(const QString& texto) {
  for (const auto& c : catalogos())
    if (c.nome == texto.trimmed().toLower()) return &c;
  return nullptr;
}

// Refuses with the list of valid names. %1 is the text typed, and %2 adds ", usuarios" only for
// proximo-codigo, the one command that also accepts it.
int catalogoDesconhecido(ContextoCli& cli, const QString& texto, bool comUsuarios = false) {
  return recusa(cli, QStringLiteral("Cadastro desconhecido: %1 (use categorias, despesas, "
                                    "tipos-pagamento%2 ou receitas).")
                         .arg(texto, comUsuarios ? QStringLiteral(", usuarios") : QString()));
}

// Accepts s/sim for true and n/não/nao for false, trimmed and in any case. Anything else yields
// nullopt, which callers turn into a "Use S ou N" refusal.
std::optional<bool> leSN(const QString& texto) {
  const QString t = texto.trimmed().toLower();
  if (t == u"s" || t == u"sim") return true;
  if (t == u"n" || t == u"não" || t == u"nao") return false;
  return std::nullopt;
}

// Takes exactly one catalogue name and prints its rows in the order the list functions return
// them.
int cadastro(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  const DefinicaoCatalogo* cat = leCatalogo(args.at(0));
  if (!cat) return catalogoDesconhecido(cli, args.at(0));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // Each list function sets ok. When it is false the command returns 1 without adding a message
    // of its own.
    bool ok = false;
    SaidaTabela t(cli.saida);
    switch (cat->catalogo) {
      case Catalogo::Categorias: {
        const auto lista = listaCategorias(ctx, true, &ok);
        if (!ok) return 1;
        t.cabecalho(
            {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Ativa")});
        for (const Categoria& c : lista)
          t.linha({QString::number(c.codigo), c.descricao, textoSimNao(c.ativa)});
        break;
      }
      case Catalogo::Despesas: {
        const auto lista = listaVuvovize(ctx, true, &ok);
        if (!ok) return 1;
        t.cabecalho({QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                     QStringLiteral("DiaVenc"), QStringLiteral("CodCategoria"),
                     QStringLiteral("Categoria"), QStringLiteral("Ativa")});
        for (const Despesa& d : lista)
          t.linha({QString::number(d.codigo), d.descricao, d.diaVenc,
                   QString::number(d.codCategoria), d.categoria, textoSimNao(d.ativa)});
        break;
      }
      case Catalogo::TiposPagamento: {
        const auto lista = leTiposPagamento(ctx, true, &ok);
        if (!ok) return 1;
        t.cabecalho(
            {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Ativo")});
        // Payment types arrive as grid rows: cell 1 is the description, and cell 2 equal to "1"
        // means active. Any other value, such as "0", shows as not active.
        for (const LinhaGrade& l : lista)
          t.linha({l.codigo(), l.celulas.value(1), textoSimNao(l.celulas.value(2) == u"1")});
        break;
      }
      case Catalogo::Receitas: {
        const auto lista = leTiposReceita(ctx, true, &ok);
        if (!ok) return 1;
        t.cabecalho(
            {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Tipo")});
        for (const LinhaGrade& l : lista)
          t.linha({l.codigo(), l.celulas.value(1), l.celulas.value(2)});
        break;
      }
    }
    return 0;
  });
}

// "usuarios" is not in the catalogue table, so it is recognised separately and uses
// RetornaProxCodUsuario. Any other name must be a catalogue.
int proximoCodigo(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  const bool usuarios = args.at(0).trimmed().toLower() == QLatin1String("usuarios");
  const DefinicaoCatalogo* cat = usuarios ? nullptr : leCatalogo(args.at(0));
  if (!usuarios && !cat) return catalogoDesconhecido(cli, args.at(0), true);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Codigo")});
    t.linha({QString::number(usuarios ? RetornaProxCodUsuario(ctx) : cat->proximo(ctx))});
    return 0;
  });
}

// An active category by its code or its description (any case).
std::optional<qint64> leCategoriaAtiva(BancoDados& banco, const QString& texto) {
  const QString t = texto.trimmed();
  for (const Categoria& c : categoriasAtivas(banco))
    if (QString::number(c.codigo) == t || c.descricao.compare(t, Qt::CaseInsensitive) == 0)
      return c.codigo;
  return std::nullopt;
}

// The argument count depends on the catalogue. Despesas take 6 (catalogue, code, description, due
// day, category, S/N); the others take 4 (catalogue, code, description, flag).
int gravar(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty()) return usoErrado(cli);
  const DefinicaoCatalogo* cat = leCatalogo(args.at(0));
  if (!cat) return catalogoDesconhecido(cli, args.at(0));
  const int esperados = cat->catalogo == Catalogo::Despesas ? 6 : 4;
  if (args.size() != esperados) return usoErrado(cli);
  // The flag is always the last argument and is validated before the database is opened.
  const QString ultimo = args.last();
  std::optional<bool> marca;
  if (cat->catalogo == Catalogo::Receitas) {
    // For receitas the flag is C or D, in any case: C gives true and D gives false. Anything else
    // is refused.
    const QString t = ultimo.trimmed().toUpper();
    if (t == u"C") marca = true;
    if (t == u"D") marca = false;
    if (!marca) return recusa(cli, QStringLiteral("Use C (crédito) ou D (débito): %1").arg(ultimo));
  } else {
    marca = leSN(ultimo);
    if (!marca) return recusa(cli, QStringLiteral("Use S ou N: %1").arg(ultimo));
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // "novo", trimmed and in any case, is replaced by the catalogue's next code. Any other text is
    // passed to the save function as typed, and the save function does its own checking.
    const QString codigo =
        args.at(1).trimmed().compare(QLatin1String("novo"), Qt::CaseInsensitive) == 0
            ? QString::number(cat->proximo(ctx))
            : args.at(1);
    const QString descricao = args.at(2);
    ResultadoCadastro r;
    switch (cat->catalogo) {
      case Catalogo::Categorias:
        r = gravaCategoria(ctx, codigo, descricao, *marca);
        break;
      case Catalogo::Despesas: {
        std::optional<qint64> categoria;
        // An empty category argument saves the expense with no category. A non-empty one must name
        // an active category, by code or description.
        if (!args.at(4).trimmed().isEmpty()) {
          categoria = leCategoriaAtiva(ctx, args.at(4));
          if (!categoria)
            return recusa(cli,
                          QStringLiteral("Categoria inexistente ou inativa: %1").arg(args.at(4)));
        }
        r = gravaVuvovize(ctx, codigo, descricao, args.at(3), categoria, *marca);
        break;
      }
      case Catalogo::TiposPagamento:
        r = gravaTipoPagamento(ctx, codigo, descricao, *marca);
        break;
      case Catalogo::Receitas:
        r = gravaTipoReceita(ctx, codigo, descricao, *marca);
        break;
    }
    // A refusal carries a message to show. Any other failure returns 1 with no message.
    if (r.recusado()) return recusa(cli, r.mensagem);
    if (!r.ok()) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Codigo"), QStringLiteral("Resultado")});
    // Shows the code actually saved and the word the result gives for the outcome.
    t.linha({QString::number(r.codigo), r.palavra()});
    return 0;
  });
}

}  // namespace

// Command table for the catalogues: name, usage, help and handler for each.
QList<DefinicaoComando> comandosCadastros() {
  return {
      {QStringLiteral("cadastro"), QStringLiteral("categorias|despesas|tipos-pagamento|receitas"),
       QStringLiteral("Lista um cadastro na ordem da sua janela (receitas: sem o tipo 4, "
                      "Resgates)."),
       cadastro},
      {QStringLiteral("proximo-codigo"),
       QStringLiteral("categorias|despesas|tipos-pagamento|receitas|usuarios"),
       QStringLiteral("Mostra o código que \"Novo\" daria num cadastro (usuarios: o código de "
                      "um usuário novo)."),
       proximoCodigo},
      {QStringLiteral("gravar"),
       QStringLiteral("CADASTRO CODIGO|novo DESCRICAO ... (categorias, tipos-pagamento: S/N; "
                      "despesas: DIA CATEGORIA S/N; receitas: C/D)"),
       QStringLiteral("Grava um registro como a janela do cadastro grava, com as mesmas "
                      "checagens (CATEGORIA: código ou descrição de uma categoria ativa)."),
       gravar},
  };
}

}  // namespace zuq::cli
