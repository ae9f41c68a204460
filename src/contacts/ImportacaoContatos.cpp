#include "contacts/ImportacaoContatos.h"

#include "contacts/CadastroContato.h"
#include "contacts/NotaRtf.h"
#include "context/ContextoSistema.h"
#include "data/FuncoesJet.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"
#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "util/DiaSerial.h"
#include "util/FuncoesZuq.h"
#include "util/ZUQUtil.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace zuq {

namespace {

const QString TextoIgual = QStringLiteral(" *** IGUAL ***");
const QString PrefixoValor = QStringLiteral("NumColunasMarcada_");

constexpr ListaColuna TodasAsListas[QuantidadeListasColuna] = {
    ListaColuna::Nome,      ListaColuna::Endereco, ListaColuna::Email,  ListaColuna::TelCelFax,
    ListaColuna::Nota,      ListaColuna::TelRes,   ListaColuna::TelCom, ListaColuna::TelFax,
    ListaColuna::TelOutros, ListaColuna::DtNasc,   ListaColuna::Obs,    ListaColuna::Protegido,
};

// The fields that a list fills, besides the name and the birth date.
struct CampoTexto {
  ListaColuna lista;
  const char* coluna;                 // the column of tbCadAgenda
  QString LinhaImportacao::*exibido;  // the grid cell
  QString Contato::*armazenado;       // the stored value
};

const CampoTexto CamposTexto[] = {
    {ListaColuna::Endereco, "Endereco", &LinhaImportacao::Endereco, &Contato::Endereco},
    {ListaColuna::Email, "Email", &LinhaImportacao::Email, &Contato::Email},
    {ListaColuna::TelCelFax, "TelCelFax", &LinhaImportacao::TelCelFax, &Contato::TelCelFax},
    {ListaColuna::TelRes, "TelCasa", &LinhaImportacao::TelCasa, &Contato::TelCasa},
    {ListaColuna::TelCom, "TelComercial", &LinhaImportacao::TelComercial, &Contato::TelComercial},
    {ListaColuna::TelFax, "TelFax", &LinhaImportacao::TelFax, &Contato::TelFax},
    {ListaColuna::TelOutros, "TelOutros", &LinhaImportacao::TelOutros, &Contato::TelOutros},
    {ListaColuna::Obs, "Observacao", &LinhaImportacao::Observacao, &Contato::Observacao},
};

int indice(ListaColuna l) { return int(l); }

QString chaveArquivo(const QString& titulo) {
  return chaveProgramaRegEdit() + QStringLiteral("\\Contato-DefineColuna\\") + titulo.trimmed();
}

// A note compared as text: without its format, with one kind of line break.
QString notaComparavel(const QString& nota) {
  QString t = NotaRtf::textoSimples(nota);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.trimmed();
}

QString textoSimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// A birth date as a file writes it: D/M/YYYY (or DD/MM/YYYY).
int diaDoTexto(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const auto m = re.match(texto.trimmed());
  if (!m.hasMatch()) return 0;
  const int dia =
      DiaSerial::deData(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()));
  return dia > 0 ? dia : 0;
}

void progressoInicia(ContextoSistema& ctx, const QString& legenda) {
  if (auto* p = ctx.servicos().progresso) p->inicia(legenda);
}

void progressoPercentual(ContextoSistema& ctx, int valor, const QString& acao) {
  if (auto* p = ctx.servicos().progresso)
    p->percentual(valor, QString::number(valor) + QLatin1Char('%') + acao);
}

void progressoTermina(ContextoSistema& ctx) {
  if (auto* p = ctx.servicos().progresso) p->termina();
}

}  // namespace

QStringList LinhaImportacao::celulas() const {
  return {
      QString::number(Marca), Nome,   Endereco,  Email,      TelCelFax,    Nota, DataNasc, TelCasa,
      TelComercial,           TelFax, TelOutros, Observacao, SolicitaSenha};
}

ImportacaoContatos::ImportacaoContatos(ContextoSistema& ctx) : ctx_(ctx) {}

QString ImportacaoContatos::nomeLista(ListaColuna lista) {
  static const char* const nomes[QuantidadeListasColuna] = {
      "lstNome",   "lstEndereco", "lstEmail",     "lstTelCelFax", "lstNota", "lstTelRes",
      "lstTelCom", "lstTelFax",   "lstTelOutros", "lstDtNasc",    "lstObs",  "lstProtegido"};
  return QString::fromLatin1(nomes[indice(lista)]);
}

QString ImportacaoContatos::legendaLista(ListaColuna lista) {
  static const char* const legendas[QuantidadeListasColuna] = {
      "Nome", "Endereço", "Email",  "Cel",        "Nota",       "Casa",
      "Com",  "Fax",      "Outros", "Nascimento", "Observação", "Protegido"};
  return QString::fromUtf8(legendas[indice(lista)]);
}

std::optional<bool> ImportacaoContatos::leSimNao(const QString& texto) {
  const QString t = texto.trimmed();
  for (const char* sim : {"True", "Sim", "1"})
    if (t.compare(QString::fromUtf8(sim), Qt::CaseInsensitive) == 0) return true;
  for (const char* nao : {"False", "Não", "0"})
    if (t.compare(QString::fromUtf8(nao), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

QString ImportacaoContatos::textoSelecao(const QList<int>& colunas) {
  QString t = QStringLiteral(";");
  for (int c : colunas) t += QString::number(c) + QLatin1Char(';');
  return t;
}

QList<int> ImportacaoContatos::colunasDaSelecao(const QString& texto) {
  QList<int> colunas;
  for (const QString& parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int c = parte.trimmed().toInt(&ok);
    if (ok && c >= 0 && !colunas.contains(c)) colunas << c;
  }
  std::sort(colunas.begin(), colunas.end());
  return colunas;
}

SelecaoColunas ImportacaoContatos::selecaoLembrada(const QString& tituloArquivo) const {
  SelecaoColunas s;
  if (tituloArquivo.trimmed().isEmpty()) return s;
  for (ListaColuna l : TodasAsListas)
    s[indice(l)] = colunasDaSelecao(zuqGravaLeRegEdit(
        ctx_.configuracoes(), chaveArquivo(tituloArquivo), PrefixoValor + nomeLista(l), {}, 1));
  return s;
}

void ImportacaoContatos::lembraSelecao(const QString& tituloArquivo,
                                       const SelecaoColunas& selecao) {
  if (tituloArquivo.trimmed().isEmpty()) return;
  for (ListaColuna l : TodasAsListas)
    zuqGravaLeRegEdit(ctx_.configuracoes(), chaveArquivo(tituloArquivo),
                      PrefixoValor + nomeLista(l), textoSelecao(selecao[indice(l)]), 0);
}

QStringList ImportacaoContatos::CarregaGrupoNota() const { return CadastroContato::grupos(ctx_); }

bool ImportacaoContatos::LocalizarArquivo(ZUQUtil& util, QString* caminho) {
  util.xFilter = QStringLiteral("*.*");
  util.xFileName = QCoreApplication::applicationDirPath() + QStringLiteral("/*.*");
  if (!util.zuqCommonDialog(ZUQUtil::DialogoAbrir) || util.xRetValue != QLatin1String("1") ||
      !QFileInfo(util.xFileName).isFile()) {
    ctx_.mensagens().critico(QStringLiteral("Arquivo Inválido!"));
    return false;
  }
  if (caminho) *caminho = util.xFileName;
  return true;
}

bool ImportacaoContatos::VerificarColunas(const QString& arquivo, const QString& delimitador) {
  ServicoMensagens& m = ctx_.mensagens();
  if (arquivo.trimmed().isEmpty() || delimitador.trimmed().isEmpty()) {
    m.critico(QStringLiteral("Arquivo Inválido ou Delimitador não definido!"));
    return false;
  }
  arquivo_.clear();
  texto_.clear();
  colunas_.clear();
  registros_.clear();
  linhas_.clear();
  temPrevia_ = false;
  QString texto, erro;
  if (!TextoDelimitado::leArquivo(arquivo, &texto, &erro)) {
    m.critico(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral("\r\n") +
              erro);
    return false;
  }
  auto registros = TextoDelimitado::registros(texto, delimitador);
  if (registros.size() < 2) {
    m.critico(QStringLiteral("O arquivo ") + arquivo +
              QStringLiteral(" precisa ter ao menos duas linhas: a primeira dá as colunas."));
    return false;
  }
  arquivo_ = arquivo;
  delimitador_ = delimitador;
  texto_ = std::move(texto);
  registros_ = std::move(registros);
  colunas_ = registros_.first().campos;
  titulo_ = QFileInfo(arquivo).fileName().trimmed();
  return true;
}

bool ImportacaoContatos::VisualizarDados(const QString& arquivo, const QString& delimitador,
                                         const QString& grupo, const SelecaoColunas& selecao) {
  if (arquivo.trimmed().isEmpty() || delimitador.trimmed().isEmpty() || registros_.size() < 2 ||
      arquivo != arquivo_) {
    ctx_.mensagens().critico(QStringLiteral(
        "Arquivo Inválido, Delimitador não definido ou Clique em Verificar Colunas!"));
    return false;
  }
  if (delimitador != delimitador_) {
    auto registros = TextoDelimitado::registros(texto_, delimitador);
    if (registros.size() < 2) {
      ctx_.mensagens().critico(QStringLiteral(
          "Arquivo Inválido, Delimitador não definido ou Clique em Verificar Colunas!"));
      return false;
    }
    registros_ = std::move(registros);
    delimitador_ = delimitador;
  }
  progressoInicia(ctx_, QStringLiteral("Aguarde... Carregando Contatos"));
  SelecaoColunas escolha;
  for (int l = 0; l < QuantidadeListasColuna; ++l)
    escolha[l] = colunasDaSelecao(textoSelecao(selecao[l]));
  lembraSelecao(titulo_, escolha);

  // The group's stored contacts, found by name as the database compares
  // names (ignoring case).
  QHash<QString, Contato> armazenados;
  if (auto rs = ctx_.consulta(QStringLiteral("select * from tbCadAgenda where Grupo = ?"),
                              {grupo.trimmed()})) {
    armazenados.reserve(rs->quantidadeLinhas());
    for (; !rs->Fim(); rs->MoveNext()) {
      Contato c = CadastroContato::contatoDoRegistro(*rs);
      armazenados.insert(c.Nome.toCaseFolded(), std::move(c));
    }
  } else {
    progressoTermina(ctx_);
    return false;
  }

  const auto escolhida = [&](ListaColuna l) { return !escolha[indice(l)].isEmpty(); };
  QList<QList<LinhaImportacao>> blocos;
  blocos.reserve(registros_.size());
  const int ultimo = int(registros_.size()) - 1;
  for (int i = 0; i <= ultimo; ++i) {
    progressoPercentual(ctx_, ultimo > 0 ? i * 100 / ultimo : 100, QStringLiteral(" Importando"));
    const TextoDelimitado::Registro& reg = registros_.at(i);
    const auto valor = [&](ListaColuna l) {
      QString v;
      for (int c : escolha[indice(l)])
        v += QLatin1Char(' ') + (c < reg.campos.size() ? reg.campos.at(c) : QString());
      return v.trimmed();
    };
    LinhaImportacao linha;
    linha.LinhaArquivo = reg.linha;
    linha.Nome = valor(ListaColuna::Nome);
    for (const CampoTexto& campo : CamposTexto) linha.*campo.exibido = valor(campo.lista);
    linha.NotaArquivo = valor(ListaColuna::Nota);
    linha.Nota = notaComparavel(linha.NotaArquivo);
    const QString nascimento = valor(ListaColuna::DtNasc);
    linha.DiaNascimento = diaDoTexto(nascimento);
    linha.DataNasc = linha.DiaNascimento > 0
                         ? CadastroContato::dataNascFormatada(linha.DiaNascimento)
                         : nascimento;
    const QString protecao = valor(ListaColuna::Protegido);
    linha.Protegido = leSimNao(protecao);
    linha.SolicitaSenha = linha.Protegido ? textoSimNao(*linha.Protegido) : protecao;

    QList<LinhaImportacao> bloco;
    if (linha.Nome.isEmpty()) {
      linha.Marca = MarcaIgual;
      linha.SomenteLeitura = true;
      linha.Estilo = EstiloIgnorada;
      linha.Dica = QStringLiteral("Linha sem nome: não será importada.");
      bloco << linha;
      blocos << bloco;
      continue;
    }
    const auto it = armazenados.constFind(linha.Nome.toCaseFolded());
    if (it == armazenados.constEnd()) {
      bloco << linha;
      blocos << bloco;
      continue;
    }
    const Contato& c = it.value();
    linha.Existente = true;
    if (c.SolicitaSenha) {
      // Nothing of a protected contact is compared or shown.
      linha.Marca = MarcaIgual;
      linha.SomenteLeitura = true;
      linha.Estilo = EstiloIgnorada;
      linha.Dica = QStringLiteral("Contato protegido por senha: não será importado.");
      bloco << linha;
      blocos << bloco;
      continue;
    }
    LinhaImportacao comparacao;
    comparacao.Marca = MarcaDiferente;
    comparacao.Nome = linha.Nome + QLatin1Char('*');
    comparacao.Comparacao = true;
    comparacao.SomenteLeitura = true;
    comparacao.Existente = true;
    comparacao.Estilo = EstiloComparacao;
    comparacao.DataNasc = CadastroContato::dataNascFormatada(c.DataNasc);
    bool igual = true;
    for (const CampoTexto& campo : CamposTexto) {
      const QString guardado = (c.*campo.armazenado).trimmed();
      const bool mesmo = !escolhida(campo.lista) || linha.*campo.exibido == guardado;
      comparacao.*campo.exibido = mesmo ? TextoIgual : guardado;
      igual = igual && mesmo;
    }
    const QString notaGuardada = notaComparavel(c.Nota);
    const bool mesmaNota = !escolhida(ListaColuna::Nota) || linha.Nota == notaGuardada;
    comparacao.Nota = mesmaNota ? TextoIgual : notaGuardada;
    igual = igual && mesmaNota;
    igual = igual && (linha.DiaNascimento == 0 || linha.DiaNascimento == c.DataNasc);
    // The stored contact is not protected (see above): the line may protect it.
    const bool mesmaProtecao = !linha.Protegido || *linha.Protegido == c.SolicitaSenha;
    comparacao.SolicitaSenha = mesmaProtecao ? TextoIgual : textoSimNao(c.SolicitaSenha);
    igual = igual && mesmaProtecao;
    if (igual) {
      linha.Marca = MarcaIgual;
      linha.Estilo = EstiloIgual;
      bloco << linha;
    } else {
      linha.Marca = MarcaDiferente;
      linha.Estilo = EstiloDiferente;
      bloco << linha << comparacao;
    }
    blocos << bloco;
  }

  // Differing lines first (each with its comparison row), then new ones, then
  // the same ones; by name within each, the file's order for equal names.
  QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
  colacao.setCaseSensitivity(Qt::CaseInsensitive);
  colacao.setNumericMode(false);
  const auto ordem = [](int marca) {
    return marca == MarcaDiferente ? 0 : marca == MarcaSalvar ? 1 : 2;
  };
  std::stable_sort(blocos.begin(), blocos.end(), [&](const auto& a, const auto& b) {
    const int oa = ordem(a.first().Marca), ob = ordem(b.first().Marca);
    if (oa != ob) return oa < ob;
    return colacao.compare(a.first().Nome, b.first().Nome) < 0;
  });
  linhas_.clear();
  for (const auto& bloco : std::as_const(blocos)) linhas_ += bloco;
  temPrevia_ = true;
  grupoPrevia_ = grupo.trimmed();
  selecaoPrevia_ = escolha;
  progressoTermina(ctx_);
  return true;
}

bool ImportacaoContatos::defineMarca(int i, int marca) {
  if (i < 0 || i >= linhas_.size() || marca < 0 || marca > 2) return false;
  LinhaImportacao& l = linhas_[i];
  if (l.SomenteLeitura) return false;
  l.Marca = marca;
  return true;
}

void ImportacaoContatos::desmarcaPrimeiraLinha() {
  if (registros_.isEmpty()) return;
  const int primeira = registros_.first().linha;
  for (LinhaImportacao& l : linhas_)
    if (!l.SomenteLeitura && l.LinhaArquivo == primeira) l.Marca = MarcaIgual;
}

void ImportacaoContatos::marcaDiferentesParaSalvar() {
  for (LinhaImportacao& l : linhas_)
    if (!l.SomenteLeitura && l.Marca == MarcaDiferente) l.Marca = MarcaSalvar;
}

bool ImportacaoContatos::gravaMarcadas(const QString& grupo, int* salvos) {
  ServicoMensagens& m = ctx_.mensagens();
  if (salvos) *salvos = 0;
  const QString g = grupo.trimmed();
  if (g.isEmpty()) {
    m.critico(QStringLiteral("Grupo é obrigatório"));
    return false;
  }
  if (registros_.isEmpty() || !temPrevia_ || linhas_.isEmpty()) {
    m.critico(QStringLiteral("Não há dados para Salvar"));
    return false;
  }
  if (comparaTextoJet(g, grupoPrevia_) != 0) {
    m.critico(
        QStringLiteral("O grupo mudou depois da visualização. Clique em Visualizar Dados e "
                       "confira as marcas antes de salvar."));
    return false;
  }
  const auto escolhida = [&](ListaColuna l) { return !selecaoPrevia_[indice(l)].isEmpty(); };

  progressoInicia(ctx_, QStringLiteral("Aguarde... Salvando Contatos"));
  TransacaoGuarda transacao(ctx_);
  if (!transacao.ativa()) {
    progressoTermina(ctx_);
    return false;
  }
  // The group's protected contacts as they are now (the preview may be
  // older): none of them is written over.
  QSet<QString> protegidos;
  if (auto rs = ctx_.consulta(
          QStringLiteral("select Nome from tbCadAgenda where Grupo = ? AND SolicitaSenha <> 0"),
          {g})) {
    for (; !rs->Fim(); rs->MoveNext()) protegidos.insert(rs->campo(0).toString().toCaseFolded());
  } else {
    progressoTermina(ctx_);
    return false;
  }
  QSet<QString> gravados;  // names written by this save: a repeated line updates
  int quantidade = 0;
  const int total = int(linhas_.size());
  for (int i = 0; i < total; ++i) {
    progressoPercentual(ctx_, (i + 1) * 100 / total, QStringLiteral(" Salvando"));
    const LinhaImportacao& l = linhas_.at(i);
    if (l.Comparacao || l.SomenteLeitura || l.Marca != MarcaSalvar || l.Nome.isEmpty()) continue;
    const QString chave = l.Nome.toCaseFolded();
    if (protegidos.contains(chave)) continue;
    const bool existente = l.Existente || gravados.contains(chave);
    RegistroGravacao r;
    r.NomeTabela = QStringLiteral("tbCadAgenda");
    r.Condicao = QStringLiteral(" Where  Nome=? AND Grupo =?");
    r.ValoresCondicao = {l.Nome, g};
    r.adiciona(QStringLiteral("Grupo"), g);
    r.adiciona(QStringLiteral("Nome"), l.Nome);
    for (const CampoTexto& campo : CamposTexto)
      if (escolhida(campo.lista)) r.adiciona(QString::fromLatin1(campo.coluna), l.*campo.exibido);
    if (escolhida(ListaColuna::Nota)) r.adiciona(QStringLiteral("Nota"), l.NotaArquivo);
    if (l.DiaNascimento > 0)
      r.adiciona(QStringLiteral("DataNasc"), l.DiaNascimento);
    else if (!existente)
      r.adiciona(QStringLiteral("DataNasc"), 0);
    if (l.Protegido) r.adiciona(QStringLiteral("SolicitaSenha"), *l.Protegido);
    if (ctx_.gravaRegistro(r, false) != 0) {
      const QString motivo = ctx_.dados().ultimaMensagem();
      transacao.desfaz();
      progressoTermina(ctx_);
      m.critico(QStringLiteral("Não foi possível salvar a linha %1 do arquivo (%2):\r\n%3\r\n\r\n"
                               "Nenhum contato foi salvo.")
                    .arg(l.LinhaArquivo)
                    .arg(l.Nome, motivo));
      return false;
    }
    gravados.insert(chave);
    ++quantidade;
  }
  if (!transacao.confirma()) {
    progressoTermina(ctx_);
    m.critico(QStringLiteral("Não foi possível salvar os contatos: ") +
              ctx_.dados().ultimaMensagem() + QStringLiteral("\r\nNenhum contato foi salvo."));
    return false;
  }
  progressoTermina(ctx_);
  if (salvos) *salvos = quantidade;
  return true;
}

bool ImportacaoContatos::Gravar(const QString& grupo) {
  ServicoMensagens& m = ctx_.mensagens();
  if (grupo.trimmed().isEmpty()) {
    m.critico(QStringLiteral("Grupo é obrigatório"));
    return false;
  }
  if (registros_.isEmpty() || linhas_.isEmpty()) {
    m.critico(QStringLiteral("Não há dados para Salvar"));
    return false;
  }
  const auto resposta =
      m.mensagem(QStringLiteral("Será salvo somente os contatos que estão marcados.\r\n"
                                "Deseja realmente incluir e substituir os registros já salvos?"),
                 IconeMensagem::Critico, BotoesMensagem::OkCancelar);
  if (resposta != RespostaMensagem::Ok) return false;
  if (!gravaMarcadas(grupo)) return false;
  m.aviso(QStringLiteral("Salvo com sucesso !"));
  const SelecaoColunas escolha = selecaoPrevia_;
  VisualizarDados(arquivo_, delimitador_, grupo, escolha);
  return true;
}

}  // namespace zuq
