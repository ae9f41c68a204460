// zuq-cli commands of the contact book: the search, one contact, and the
// delimited files out and in. Like "sql", this is the database owner's tool:
// protected contacts are shown or written only when asked for.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "contacts/CadastroContato.h"
#include "contacts/ExportacaoContatos.h"
#include "contacts/ImportacaoContatos.h"
#include "contacts/NotaRtf.h"

#include <QDir>
#include <QHash>
#include <optional>

namespace zuq::cli {

namespace {

// Options of a command: flags, and options that take the next argument.
struct Opcoes {
  // Non-option arguments, in the order given.
  QStringList posicionais;
  // Option name to its value. A repeated option keeps the last value, because QHash::insert
  // replaces.
  QHash<QString, QString> valores;
  // Flags seen, in order, with repeats kept.
  QStringList ligadas;
};

// False on an unknown option or a missing value.
bool leOpcoes(const QStringList& args, const QStringList& comValor, const QStringList& flags,
              Opcoes* o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    // Only arguments longer than "--" count as options. A bare "--" or a "-x" is positional.
    if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
      if (comValor.contains(a)) {
        // An option that needs a value but comes last makes the whole parse fail.
        if (i + 1 >= args.size()) return false;
        // The next argument is taken verbatim even if it starts with "--": "--grupo --x" gives the
        // value "--x".
        o->valores.insert(a, args.at(++i));
      } else if (flags.contains(a)) {
        o->ligadas << a;
      } else {
        return false;
      }
    } else {
      o->posicionais << a;
    }
  }
  return true;
}

// Optional search text plus --grupo. Both are passed to pesquisa as given, and names and groups
// are trimmed only for display.
int contatos(const QStringList& args, ContextoCli& cli) {
  Opcoes o;
  if (!leOpcoes(args, {QStringLiteral("--grupo")}, {}, &o) || o.posicionais.size() > 1)
    return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto itens = CadastroContato::pesquisa(ctx, o.posicionais.value(0),
                                                 o.valores.value(QStringLiteral("--grupo")));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Grupo"), QStringLiteral("Nome"), QStringLiteral("Protegido")});
    for (const auto& i : itens)
      t.linha({i.Grupo.trimmed(), i.Nome.trimmed(), textoSimNao(i.SolicitaSenha)});
    return 0;
  });
}

// Takes GRUPO and NOME, both trimmed before the lookup. A protected contact is shown only with
// --incluir-protegido.
int contato(const QStringList& args, ContextoCli& cli) {
  Opcoes o;
  if (!leOpcoes(args, {}, {QStringLiteral("--incluir-protegido")}, &o) || o.posicionais.size() != 2)
    return usoErrado(cli);
  const QString grupo = o.posicionais.at(0);
  const QString nome = o.posicionais.at(1);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    bool erro = false;
    const auto c = CadastroContato::leContato(ctx, grupo.trimmed(), nome.trimmed(), &erro);
    // A read error returns 1. A contact simply not found gets its own refusal message below.
    if (erro) return 1;
    if (!c)
      return recusa(cli, QStringLiteral("Contato não encontrado: ") + nome.trimmed() +
                             QStringLiteral(" no grupo ") + grupo.trimmed() + QLatin1Char('.'));
    if (c->SolicitaSenha && !o.ligadas.contains(QStringLiteral("--incluir-protegido")))
      return recusa(cli, QStringLiteral("O contato ") + c->Nome.trimmed() +
                             QStringLiteral(" é protegido por senha; use --incluir-protegido "
                                            "para mostrá-lo."));
    SaidaTabela t(cli.saida);
    t.cabecalho({"Grupo", "Nome", "TelCelFax", "TelCasa", "TelComercial", "TelFax", "TelOutros",
                 "Email", "Endereco", "Observacao", "DataNasc", "SolicitaSenha", "Nota"});
    t.linha({c->Grupo.trimmed(), c->Nome.trimmed(), c->TelCelFax.trimmed(), c->TelCasa.trimmed(),
             c->TelComercial.trimmed(), c->TelFax.trimmed(), c->TelOutros.trimmed(),
             c->Email.trimmed(), c->Endereco.trimmed(), c->Observacao.trimmed(),
             CadastroContato::dataNascFormatada(c->DataNasc), textoSimNao(c->SolicitaSenha),
             NotaRtf::textoSimples(c->Nota).trimmed()});
    return 0;
  });
}

// Expects the group, then the output file. The delimiter defaults to ";", and protected contacts
// are included only when --incluir-protegidos is given.
int contatosExportar(const QStringList& args, ContextoCli& cli) {
  Opcoes o;
  if (!leOpcoes(args, {QStringLiteral("--delimitador"), QStringLiteral("--colunas")},
                {QStringLiteral("--incluir-protegidos")}, &o) ||
      o.posicionais.size() != 2)
    return usoErrado(cli);
  const QString delimitador = o.valores.value(QStringLiteral("--delimitador"), QStringLiteral(";"));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    ExportacaoContatos exp(ctx);
    const auto lista = exp.CarregarcboTituloPorString(
        o.posicionais.at(0), o.ligadas.contains(QStringLiteral("--incluir-protegidos")));
    QList<int> marcadas;
    // Without --colunas, every column is exported in its own order.
    if (!o.valores.contains(QStringLiteral("--colunas"))) {
      for (int i = 0; i < lista.colunas.size(); ++i) marcadas << i;
    } else {
      // Each name is matched to a column ignoring case, and output follows the order given:
      // "email,Nome" gives Email, then Nome. A name given twice adds its column twice. An unknown
      // name is refused with the list of valid columns.
      for (const QString& nome : o.valores.value(QStringLiteral("--colunas"))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int i = 0;
        while (i < lista.colunas.size() &&
               lista.colunas.at(i).compare(nome.trimmed(), Qt::CaseInsensitive) != 0)
          ++i;
        if (i == lista.colunas.size())
          return recusa(cli, QStringLiteral("Coluna desconhecida: ") + nome.trimmed() +
                                 QStringLiteral(" (colunas: ") +
                                 lista.colunas.join(QStringLiteral(", ")) + QStringLiteral(")."));
        marcadas << i;
      }
    }
    const QString arquivo = o.posicionais.at(1);
    int escritos = 0;
    // escritos receives the number of contacts written, which is shown with the file's path.
    if (!exp.exporta(arquivo, lista, marcadas, delimitador, &escritos)) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Contatos")});
    t.linha({QDir::toNativeSeparators(arquivo), QString::number(escritos)});
    return 0;
  });
}

// The option of each column list.
struct OpcaoLista {
  // The command-line option, such as "--email".
  const char* opcao;
  // The list this option fills. Its integer value is the index into the column selection.
  ListaColuna lista;
};
// Twelve options, each taking a comma-separated list of source column indices.
const OpcaoLista OpcoesListas[] = {
    {"--nome", ListaColuna::Nome},        {"--endereco", ListaColuna::Endereco},
    {"--email", ListaColuna::Email},      {"--celular", ListaColuna::TelCelFax},
    {"--nota", ListaColuna::Nota},        {"--casa", ListaColuna::TelRes},
    {"--comercial", ListaColuna::TelCom}, {"--fax", ListaColuna::TelFax},
    {"--outros", ListaColuna::TelOutros}, {"--nascimento", ListaColuna::DtNasc},
    {"--observacao", ListaColuna::Obs},   {"--protegido", ListaColuna::Protegido},
};

// "0,1" -> {0, 1}; an empty text clears the list.
std::optional<QList<int>> leIndices(const QString& texto) {
  QList<int> colunas;
  for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int c = parte.trimmed().toInt(&ok);
    // Negative or non-numeric parts make the whole option invalid. Empty parts, such as in "0,,1",
    // are skipped.
    if (!ok || c < 0) return std::nullopt;
    colunas << c;
  }
  // The indices go through textoSelecao and back through colunasDaSelecao. The result is whatever
  // colunasDaSelecao makes of that text, the same path a remembered selection takes.
  return ImportacaoContatos::colunasDaSelecao(ImportacaoContatos::textoSelecao(colunas));
}

// One row per import line, showing its cells as celulas() returns them under a fixed 13-column
// header.
void escrevePrevia(ContextoCli& cli, const ImportacaoContatos& imp) {
  SaidaTabela t(cli.saida);
  t.cabecalho({"Marca", "Nome", "Endereco", "Email", "TelCelFax", "Nota", "DataNasc", "TelCasa",
               "TelComercial", "TelFax", "TelOutros", "Observacao", "SolicitaSenha"});
  for (const auto& l : imp.linhas()) t.linha(l.celulas());
}

// Expects the file, then the target group. Every column-list option, plus --delimitador, takes a
// value. --pular-primeira, --substituir and --salvar are flags.
int contatosImportar(const QStringList& args, ContextoCli& cli) {
  QStringList comValor{QStringLiteral("--delimitador")};
  for (const auto& o : OpcoesListas) comValor << QString::fromLatin1(o.opcao);
  const QString pular = QStringLiteral("--pular-primeira");
  const QString substituir = QStringLiteral("--substituir");
  const QString salvar = QStringLiteral("--salvar");
  Opcoes o;
  if (!leOpcoes(args, comValor, {pular, substituir, salvar}, &o) || o.posicionais.size() != 2)
    return usoErrado(cli);
  const QString arquivo = o.posicionais.at(0);
  const QString grupo = o.posicionais.at(1);
  const QString delimitador = o.valores.value(QStringLiteral("--delimitador"), QStringLiteral(";"));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    ImportacaoContatos imp(ctx);
    // Runs first. tituloArquivo and colunas, used below, come from this check of the file.
    if (!imp.VerificarColunas(arquivo, delimitador)) return 1;
    // The choice remembered for this file's title, with the given lists.
    SelecaoColunas escolha = imp.selecaoLembrada(imp.tituloArquivo());
    // Each option given replaces only its own list in the remembered choice. Lists not given keep
    // what was remembered for this file title.
    for (const auto& op : OpcoesListas) {
      const QString nome = QString::fromLatin1(op.opcao);
      if (!o.valores.contains(nome)) continue;
      const auto colunas = leIndices(o.valores.value(nome));
      if (!colunas)
        return recusa(cli, QStringLiteral("Colunas inválidas em ") + nome + QStringLiteral(": ") +
                               o.valores.value(nome) +
                               QStringLiteral(" (use índices a partir de 0, como 0,1)."));
      // Each index must be below the number of columns in the file's first line. With 5 columns,
      // for example, 0 to 4 are valid and 5 is refused.
      for (int c : *colunas)
        if (c >= imp.colunas().size())
          return recusa(cli, QStringLiteral("A coluna %1 de %2 não existe: a primeira linha do "
                                            "arquivo tem as colunas 0 a %3.")
                                 .arg(c)
                                 .arg(nome)
                                 .arg(imp.colunas().size() - 1));
      escolha[int(op.lista)] = *colunas;
    }
    if (!imp.VisualizarDados(arquivo, delimitador, grupo, escolha)) return 1;
    // Applied in this order after the preview is built. The first line is unmarked, then
    // --substituir marks rows that differ so they are saved too.
    if (o.ligadas.contains(pular)) imp.desmarcaPrimeiraLinha();
    if (o.ligadas.contains(substituir)) imp.marcaDiferentesParaSalvar();
    if (o.ligadas.contains(salvar)) {
      // After saving, the preview is rebuilt from the file and the database, so the printed marks
      // reflect the state after the save.
      if (!imp.gravaMarcadas(grupo)) return 1;
      if (!imp.VisualizarDados(arquivo, delimitador, grupo, escolha)) return 1;
    }
    escrevePrevia(cli, imp);
    return 0;
  });
}

}  // namespace

// Command table for the contact book: search, single contact, export and import.
QList<DefinicaoComando> comandosContatos() {
  return {
      {QStringLiteral("contatos"), QStringLiteral("[--grupo G] [TEXTO]"),
       QStringLiteral("Pesquisa a agenda: contatos cujo nome contém o texto, por nome e grupo, com "
                      "a indicação de protegido por senha."),
       contatos},
      {QStringLiteral("contato"), QStringLiteral("GRUPO NOME [--incluir-protegido]"),
       QStringLiteral("Mostra um contato com todos os campos (a nota como texto); um contato "
                      "protegido só com --incluir-protegido."),
       contato},
      {QStringLiteral("contatos-exportar"),
       QStringLiteral("GRUPO ARQ [--delimitador D] [--colunas Nome,Email,...] "
                      "[--incluir-protegidos]"),
       QStringLiteral("Exporta os contatos de um grupo para um arquivo de texto delimitado, como a "
                      "janela Exporta Contatos; protegidos só com --incluir-protegidos."),
       contatosExportar},
      {QStringLiteral("contatos-importar"),
       QStringLiteral("ARQ GRUPO [--delimitador D] [--nome 0,1] [--endereco I] [--email I] "
                      "[--celular I] [--nota I] [--casa I] [--comercial I] [--fax I] [--outros I] "
                      "[--nascimento I] [--observacao I] [--protegido I] [--pular-primeira] "
                      "[--substituir] [--salvar]"),
       QStringLiteral("Mostra a visualização da importação de um arquivo delimitado num grupo "
                      "(colunas a partir de 0; sem opções de coluna, as lembradas para o nome do "
                      "arquivo); --salvar grava as linhas marcadas com 1."),
       contatosImportar},
  };
}

}  // namespace zuq::cli
