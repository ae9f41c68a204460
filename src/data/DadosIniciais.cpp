/*
 * Holds the fixed seed data of a new database in two lists: the insert statements that write its
 * starting rows (a first user, then rows for tbCadAplicacao, tbCadVuvovize, the tbCadTab* tables,
 * tbCadVeiculo, tbCategoriaDesp and tbTipoPgtoDesp) and the menu rows of the seventh upgrade step.
 * Each list is a function-local static built on the first call and handed out by const reference,
 * so every caller sees the same entries in the same order. The statements use Jet syntax such as
 * #...# date literals, which SQLite does not read as written.
 */
#include "data/DadosIniciais.h"

namespace zuq {

// Every statement after the first gives VALUES without a column list, so each depends on its table
// having exactly these columns in this order; a table with an extra or reordered column makes that
// insert fail or put values in the wrong columns.
const QList<const char*>& comandosIniciais() {
  // Initialized once, on the first call, under the C++ rule for local statics; the pointers are to
  // string literals, which live for the whole program, so the list never refers to freed text.
  static const QList<const char*> comandos = {
      // The first user: login "ZUQ", no password, level 1 (Administrador).
      "Insert INTO systbusuario (Cod_Usu,Nivel,Nome,Usuario,senha,Sexo, tp_civil,dtNasc,"
      "nm_rua,nr_rua,nm_complemento,nm_bairro, nm_cidade,nm_estado,nr_cep,nr_tel1,nr_tel2,"
      "nr_tel3,nr_tel4, nr_fax,nm_caixa,e_mail,site,UsuInativo,DataAtualizacao,"
      "UsuarioAtualizacao,DataCriacao) VALUES (1,1,'K.R.','ZUQ','', 1, -1, #10/07/1974#,'',"
      "'','','', '','','','','','','','','','','', 0,#03/05/2007 16:32:59#,'KORVAL',"
      "#03/05/2007 16:32:59#)",
      "Insert INTO tbCadAplicacao VALUES (1,'Poupança',1)",
      "Insert INTO tbCadVuvovize VALUES (1,'Condominio',  10,  1,   1)",
      "Insert INTO tbCadVuvovize VALUES (2,'Convênio Medico', 27,  8,   1)",
      "Insert INTO tbCadVuvovize VALUES (3,'Telefone',    27,  1,   1)",
      "Insert INTO tbCadVuvovize VALUES (4,'Eletropaulo',   28,  1,   1)",
      "Insert INTO tbCadVuvovize VALUES (5,'Comgaz',    29,  1,   1)",
      "Insert INTO tbCadVuvovize VALUES (6,'Limpeza',   30,  1,   1)",
      "Insert INTO tbCadVuvovize VALUES (7,'Celular',  4,   1,   1)",
      "Insert INTO tbCadVuvovize VALUES (8,'Gasolina',    27,  2,   1)",
      "Insert INTO tbCadVuvovize VALUES (9,'Estacionamento',    10,  2,   1)",
      "Insert INTO tbCadVuvovize VALUES (10,'Carro Diversos',    27,  2,   1)",
      "Insert INTO tbCadVuvovize VALUES (11, 'Inglês',    27,  4,   1)",
      "Insert INTO tbCadVuvovize VALUES (12,'Pós-FGV (Ceag)',    27,  4,   0)",
      "Insert INTO tbCadVuvovize VALUES (13,'Outros Diversos',   27,  6,   1)",
      "Insert INTO tbCadVuvovize VALUES (14,'Academia',  27,  5,   1)",
      "Insert INTO tbCadTabFolPgto VALUES (39083,8,2,132.05,3.50)",
      "Insert INTO tbCadTabINSS VALUES (39083,   0,    1500, 11,   308.20)",
      "Insert INTO tbCadTabINSS VALUES (39083,   0,    0, 11,   308.20)",
      "Insert INTO tbCadTabINSS VALUES (39083,   0,    0, 11,   308.20)",
      "Insert INTO tbCadTabINSS VALUES (39083,   0,    0, 11,   308.20)",
      "Insert INTO tbCadTabIRF VALUES(39083,   0.00,    1313.68, 0.00,    0.00)",
      "Insert INTO tbCadTabIRF VALUES(39083,   1313.69, 2625.11, 15.00,   197.05)",
      "Insert INTO tbCadTabIRF VALUES(39083,   2625.12, 9999999999.00,   27.50,   525.19)",
      "Insert INTO tbCadVeiculo VALUES(1,'Veiculo 1','RENAVAM','PLACA','CHASSI','2007','2007',1)",
      "Insert INTO tbCategoriaDesp VALUES(1,'Casa/Apto',1)",
      "Insert INTO tbCategoriaDesp VALUES(2,'Carro',1)",
      "Insert INTO tbCategoriaDesp VALUES(3,'Moto',1)",
      "Insert INTO tbCategoriaDesp VALUES(4,'Instruções',1)",
      "Insert INTO tbCategoriaDesp VALUES(5,'Diversões',1)",
      "Insert INTO tbCategoriaDesp VALUES(6,'Outros',1)",
      "Insert INTO tbCategoriaDesp VALUES(7,'Praia',1)",
      "Insert INTO tbCategoriaDesp VALUES(8,'Saúde',1)",
      "Insert INTO tbTipoPgtoDesp VALUES(1,'Cartão Amex',1)",
      "Insert INTO tbTipoPgtoDesp VALUES(2,'Cartão Visa',1)",
      "Insert INTO tbTipoPgtoDesp VALUES(3,'Dinh/Transf',1)",
      "Insert INTO tbTipoPgtoDesp VALUES(4,'Cheque',1)",
  };
  return comandos;
}

// Each entry is name, description, parent, object and type. An empty parent marks a top-level
// entry; a child names its parent by the parent's name, so mnuCadCalcFolPgtoINSS sits under
// mnuCadFolhaPgto, which sits under mnu21000Cad, three levels deep. Every parent appears before
// its children, so writing the rows in list order never names a parent not yet written. The type
// is "form" or "funcao" when an object is given and empty when it is not.
const QList<MenuInicial>& menusDoPasso7() {
  // As with the statements, the struct's const char* fields point at literals, so the entries stay
  // valid for the program's lifetime.
  static const QList<MenuInicial> menus = {
      {"mnu1100Agenda", "Contatos", "", "frmCadContato", "form"},
      {"mnu1200Mov", "Movimento", "", "", ""},
      {"mnu21000Cad", "Cadastros", "", "", ""},
      {"mnu3100Oper", "Banco de Dados", "", "", ""},
      {"mnu4100ADM", "Administrador", "", "", ""},
      {"mnu5100Rel", "Relatórios", "", "", ""},
      {"mnu9100NovoUsu", "Conectar outro usuário...", "", "sysLoginSistema", "form"},
      {"mnuMovAplicacao", "Aplicação", "mnu1200Mov", "frmMovAplicacao", "form"},
      {"mnuMovConsumoVeic", "Consumo Veiculo", "mnu1200Mov", "frmMovConsumo", "form"},
      {"mnuMovDesp", "Vuvovize", "mnu1200Mov", "frmMovDesp", "form"},
      {"mnuMovReceita", "Receitas", "mnu1200Mov", "frmMovReceita", "form"},
      {"mnuMovGeraMovDesp", "Gera Movimento de Vuvovize", "mnu1200Mov", "frmGeraMovDesp", "form"},
      {"mnuMovImportaExtrato", "Importa Extrato", "mnu1200Mov", "ImportaGravaExtratoCC_ofx",
       "funcao"},
      {"mnuMovImportarContatos", "Importar Contatos", "mnu1200Mov", "frmImportContato", "form"},
      {"mnuCadAplicacao", "Cadastro de Aplicações", "mnu21000Cad", "frmCadAplicacao", "form"},
      {"mnuCadCategoria", "Categorias", "mnu21000Cad", "frmCadCategoria", "form"},
      {"mnuCadVuvovize", "Cadastro de Vuvovize", "mnu21000Cad", "frmCadVuvovize", "form"},
      {"mnuCadFolhaPgto", "Folha de Pagamento", "mnu21000Cad", "", ""},
      {"mnuCadVeiculo", "Veículos", "mnu21000Cad", "frmCadVeiculo", "form"},
      {"mnuOperBkp", "Backup", "mnu3100Oper", "BackUPDB", "funcao"},
      {"mnuOperCompactar", "Compactar Banco de Dados", "mnu3100Oper", "CompactarDataBase_MDB",
       "funcao"},
      {"mnuOperRest", "Restore", "mnu3100Oper", "", ""},
      {"mnuArqAltSenha", "Alterar Senha ...", "mnu4100ADM", "sysFrmAltSenha", "form"},
      {"mnuGerUsu", "Usuários", "mnu4100ADM", "sysfrmUsuario", "form"},
      {"mnuUltAcess", "Último Acesso...", "mnu4100ADM", "", ""},
      {"mnuRelClientes", "Clientes/Fornecedores", "mnu5100Rel", "", ""},
      {"mnuRelDesp", "Total Vuvovize", "mnu5100Rel", "RelTotalVuvovize", "funcao"},
      {"mnuRelDespCate", "Total Vuvovize Por Categoria", "mnu5100Rel",
       "RelTotalVuvovizePorCategoria", "funcao"},
      {"mnuRelDespGeral", "Total Vuvovize Geral", "mnu5100Rel", "RelMovVuvovize", "funcao"},
      {"mnuRelDespTpPgto", "Total Vuvovize Por Tipo Pgto", "mnu5100Rel",
       "RelTotalVuvovizePorTipoPgto", "funcao"},
      {"mnuRelExtrato", "Extrato Conta Corrente", "mnu5100Rel", "RelExtrato", "funcao"},
      {"mnuCadCalcFolPgtoDiv", "Tabela Diversas", "mnuCadFolhaPgto", "frmCadTabDivFolPgto", "form"},
      {"mnuCadCalcFolPgtoINSS", "Tabela INSS", "mnuCadFolhaPgto", "frmCadTabINSS", "form"},
      {"mnuCadCalcFolPgtoIRF", "Tabela IRF", "mnuCadFolhaPgto", "frmCadTabIRF", "form"},
  };
  return menus;
}

}  // namespace zuq
